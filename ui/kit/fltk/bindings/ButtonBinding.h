#pragma once
// A push button. The window's default button wears FLTK's return-button look; when the
// default changes after the window is shown, the widget is replaced by one of the other kind
// in the same place.
#include "ui/kit/Button.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Button;

namespace kit::fltk {

class ButtonBinding : public ViewBinding {
 public:
  // Creates the widget in the current group.
  ButtonBinding(BButton& button, Box place);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;

 private:
  static void Pressed(Fl_Widget* widget, void* binding);
  Fl_Button* Make(Box place, bool as_default);

  BButton& button_;
  Fl_Button* widget_ = nullptr;
  bool shown_as_default_ = false;
};

}  // namespace kit::fltk
