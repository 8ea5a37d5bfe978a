#pragma once
// A text control: its label in a box as wide as the divider, its entry in the rest.
#include "ui/kit/TextControl.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Box;

namespace kit::fltk {

class EntryInput;

class TextControlBinding : public ViewBinding {
 public:
  // Creates the widgets in the current group.
  TextControlBinding(BTextControl& control, Box box);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;
  Fl_Widget* LabelWidget() const override;

 private:
  static void Edited(Fl_Widget* widget, void* binding);

  BTextControl& control_;
  Fl_Box* label_ = nullptr;
  EntryInput* entry_ = nullptr;
};

}  // namespace kit::fltk
