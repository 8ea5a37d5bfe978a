#pragma once
#include "ui/kit/Control.h"

class BButton : public BControl {
 public:
  BButton(BRect frame, const char* name, const char* label, BMessage* message,
          uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
          uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BButton() override;

  // true makes this the default button of its window (Enter presses it).
  void MakeDefault(bool flag);
  bool IsDefault() const;

  kit::ViewState ShownState() const override;  // adds whether it is the default

 protected:
  void AttachedToWindow(BWindow* window) override;
  void DetachedFromWindow() override;

 private:
  // A button that leaves its window, or is deleted, stops being its default.
  void LeaveDefault();

  bool wants_default_ = false;
};
