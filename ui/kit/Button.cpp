#include "ui/kit/Button.h"

#include "ui/kit/Window.h"

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BButton::~BButton() { LeaveDefault(); }

// Remembered for a button not yet in a window; it becomes the default when it joins one.
void BButton::MakeDefault(bool flag) {
  wants_default_ = flag;
  BWindow* window = Window();
  if (window == nullptr) return;
  if (flag)
    window->SetDefaultButton(this);
  else if (window->DefaultButton() == this)
    window->SetDefaultButton(nullptr);
}

bool BButton::IsDefault() const {
  BWindow* window = Window();
  return window != nullptr ? window->DefaultButton() == this : wants_default_;
}

void BButton::AttachedToWindow(BWindow* window) {
  if (window != nullptr && wants_default_) window->SetDefaultButton(this);
}

void BButton::DetachedFromWindow() { LeaveDefault(); }

// Silent: the button may be on its way out of a tree that is being deleted.
void BButton::LeaveDefault() {
  BWindow* window = Window();
  if (window != nullptr && window->default_button_ == this) window->default_button_ = nullptr;
}

kit::ViewState BButton::ShownState() const {
  kit::ViewState state = BControl::ShownState();
  state.is_default = IsDefault();
  return state;
}
