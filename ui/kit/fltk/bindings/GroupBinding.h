#pragma once
// A plain view: a flat group in the view's colour that holds the widgets of its children.
#include "ui/kit/View.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Group;

namespace kit::fltk {

class GroupBinding : public ViewBinding {
 public:
  // Creates the group in the current group; the caller fills it and ends it.
  GroupBinding(BView& view, Box box);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;
  Fl_Group& Group() const;

 private:
  BView& view_;
  Fl_Group* group_ = nullptr;
};

}  // namespace kit::fltk
