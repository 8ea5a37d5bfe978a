/*
 * Holds a control's label, value and message; a changed value raises a notice, and invoking posts
 * the message to the window.
 */
#include "ui/kit/Control.h"

#include "ui/kit/Window.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags),
      label_(label != nullptr ? label : ""),
      message_(message) {}

BControl::~BControl() = default;

const char* BControl::Label() const { return label_.c_str(); }

BMessage* BControl::Message() const { return message_.get(); }

void BControl::SetValue(int32 value) {
  // Setting the value already held, such as 1 on 1, raises no notice.
  if (value_ == value) return;
  value_ = value;
  NotifyChanged();
}

int32 BControl::Value() const { return value_; }

status_t BControl::Invoke() {
  BWindow* window = Window();
  // A control outside a window, or made without a message, posts nothing.
  if (window == nullptr || message_ == nullptr) return B_ERROR;
  return window->PostMessage(message_.get());
}

kit::ViewState BControl::ShownState() const {
  kit::ViewState state = BView::ShownState();
  state.value = value_;
  return state;
}
