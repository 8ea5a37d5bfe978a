/*
 * Keeps an alert's texts, button labels and Escape choice for the code that shows it, and runs it
 * through Go, which also ends its life.
 */
#include "ui/kit/Alert.h"

#include "ui/kit/Application.h"
#include "ui/kit/Realization.h"

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : title_(title != nullptr ? title : ""),
      text_(text != nullptr ? text : ""),
      width_(width),
      type_(type) {
  // Null labels are skipped and later ones move down: "OK", null, "Cancel" gives "Cancel" index 1.
  for (const char* label : {button0, button1, button2})
    if (label != nullptr) buttons_.emplace_back(label);
}

BAlert::~BAlert() = default;

// Go owns the alert from here on: it is deleted whichever thread asked.
int32 BAlert::Go() {
  int32 index = be_app != nullptr ? be_app->ShowAlert(*this) : kit::TheRealization().Go(*this);
  // The index is already in a local, since no member may be touched after this; the alert must
  // have come from new.
  delete this;
  return index;
}

const char* BAlert::Title() const { return title_.c_str(); }

const char* BAlert::Text() const { return text_.c_str(); }

int32 BAlert::CountButtons() const { return static_cast<int32>(buttons_.size()); }

const char* BAlert::ButtonLabel(int32 index) const {
  if (index < 0 || index >= CountButtons()) return nullptr;
  return buttons_[static_cast<size_t>(index)].c_str();
}

alert_type BAlert::Type() const { return type_; }

button_width BAlert::ButtonWidth() const { return width_; }

void BAlert::SetShortcut(int32 index, char key) {
  // Any other key, or an index without a button, leaves the earlier choice standing.
  if (key == B_ESCAPE && index >= 0 && index < CountButtons()) escape_ = index;
}

int32 BAlert::EscapeButton() const {
  if (escape_ >= 0) return escape_;
  return CountButtons() == 1 ? 0 : -1;
}
