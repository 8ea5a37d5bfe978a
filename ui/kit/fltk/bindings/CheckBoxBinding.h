#pragma once
// A check box: ticked while the model's value is B_CONTROL_ON.
#include "ui/kit/CheckBox.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Check_Button;

namespace kit::fltk {

class CheckBoxBinding : public ViewBinding {
 public:
  // Creates the widget in the current group.
  CheckBoxBinding(BCheckBox& box, Box place);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;

 private:
  static void Toggled(Fl_Widget* widget, void* binding);

  BCheckBox& box_;
  Fl_Check_Button* button_ = nullptr;
};

}  // namespace kit::fltk
