#include "ui/kit/fltk/bindings/CheckBoxBinding.h"

#include <FL/Fl_Check_Button.H>

#include "ui/kit/Input.h"
#include "ui/kit/fltk/look/CheckMark.h"
#include "ui/kit/fltk/look/FocusRing.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/look/TooltipText.h"

namespace kit::fltk {

// The current group owns the widget created here.
CheckBoxBinding::CheckBoxBinding(BCheckBox& box, Box place) : box_(box) {
  button_ = new WithFocusRing<Fl_Check_Button, AroundMarkAndLabel>(place.x, place.y, place.w,
                                                                   place.h);
  button_->copy_label(box.Label());
  Style(*button_);
  UseScaledCheckMark(*button_);
  SetNavigable(*button_, IsNavigable(box));
  button_->callback(Toggled, this);
  if (box.ToolTipText()[0] != '\0') button_->copy_tooltip(TooltipText(box.ToolTipText()).c_str());
  Refresh(box.ShownState());
}

void CheckBoxBinding::Refresh(const kit::ViewState& state) {
  button_->value(state.value == B_CONTROL_ON ? 1 : 0);
}

Fl_Widget* CheckBoxBinding::Widget() const { return button_; }

// FLTK has already flipped its own mark, and the model flips its value to match.
void CheckBoxBinding::Toggled(Fl_Widget*, void* binding) {
  kit::input::Toggle(static_cast<CheckBoxBinding*>(binding)->box_);
}

}  // namespace kit::fltk
