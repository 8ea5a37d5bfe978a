/*
 * Ties one FLTK button to a BButton and passes its presses to the model. The constructor and
 * Refresh both build the widget through Make, which reads the label and tooltip from the model, so
 * a replacement carries them too.
 */
#include "ui/kit/fltk/bindings/ButtonBinding.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>

#include "ui/kit/Input.h"
#include "ui/kit/fltk/look/FocusRing.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/look/TooltipText.h"

namespace kit::fltk {

ButtonBinding::ButtonBinding(BButton& button, Box place) : button_(button) {
  shown_as_default_ = button.ShownState().is_default;
  widget_ = Make(place, shown_as_default_);
}

// The current group owns the widget. The return button would also press itself on an
// Enter that reaches it as a shortcut; the window takes Enter before that can happen.
Fl_Button* ButtonBinding::Make(Box place, bool as_default) {
  Fl_Button* widget = nullptr;
  if (as_default)
    widget = new WithFocusRing<Fl_Return_Button>(place.x, place.y, place.w, place.h);
  else
    widget = new WithFocusRing<Fl_Button>(place.x, place.y, place.w, place.h);
  widget->copy_label(button_.Label());
  Style(*widget);
  SetNavigable(*widget, IsNavigable(button_));
  widget->callback(Pressed, this);
  if (button_.ToolTipText()[0] != '\0')
    widget->copy_tooltip(TooltipText(button_.ToolTipText()).c_str());
  return widget;
}

// Acts only when the default state flips, since the return look comes with the widget's class.
void ButtonBinding::Refresh(const kit::ViewState& state) {
  if (state.is_default == shown_as_default_) return;
  shown_as_default_ = !shown_as_default_;
  Fl_Group* parent = widget_->parent();
  const Box place{widget_->x(), widget_->y(), widget_->w(), widget_->h(), {}, Scale()};
  const int index = parent->find(widget_);
  Fl_Group* const outer = Fl_Group::current();
  // With no current group the new button joins none by itself; the insert below places it.
  Fl_Group::current(nullptr);
  Fl_Button* replacement = Make(place, shown_as_default_);
  Fl_Group::current(outer);
  // At index 2, say, the replacement takes 2 and the old button shifts to 3 until removed, so Tab
  // order holds.
  parent->insert(*replacement, index);
  parent->remove(widget_);
  // FLTK defers this deletion, so a callback of the old button may still be running.
  Fl::delete_widget(widget_);
  widget_ = replacement;
  parent->redraw();
}

Fl_Widget* ButtonBinding::Widget() const { return widget_; }

void ButtonBinding::Pressed(Fl_Widget*, void* binding) {
  kit::input::Press(static_cast<ButtonBinding*>(binding)->button_);
}

}  // namespace kit::fltk
