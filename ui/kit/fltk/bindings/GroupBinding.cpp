#include "ui/kit/fltk/bindings/GroupBinding.h"

#include <FL/Fl_Group.H>

#include "ui/kit/fltk/look/Look.h"

namespace kit::fltk {

// The current group owns the new group, which stays current until the caller ends it.
GroupBinding::GroupBinding(BView& view, Box box) : view_(view) {
  group_ = new Fl_Group(box.x, box.y, box.w, box.h);
  group_->box(FL_FLAT_BOX);
  Refresh(view.ShownState());
}

void GroupBinding::Refresh(const kit::ViewState& state) {
  const Fl_Color color = ColorOf(state.color);
  if (group_->color() == color) return;
  group_->color(color);
  group_->redraw();
}

Fl_Widget* GroupBinding::Widget() const { return group_; }

Fl_Group& GroupBinding::Group() const { return *group_; }

}  // namespace kit::fltk
