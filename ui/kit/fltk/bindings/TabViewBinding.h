#pragma once
// A tab view: an FLTK tab set that spans the view's frame, with one group per tab under the
// tab row. The row is as tall as the tab view's ChildOrigin says, the one place that knows
// where pages start. The pages are realised into those groups by the tree builder; a
// page's frame counts from the top-left corner of the area under the tab row.
#include <vector>

#include <FL/Enumerations.H>

#include "ui/kit/TabView.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Group;
class Fl_Tabs;

namespace kit::fltk {

class TabViewBinding : public ViewBinding {
 public:
  // Creates the tab set and its groups in the current group; `background` colours the
  // tab row's surroundings and the area around the pages.
  TabViewBinding(BTabView& tabs, Box box, Fl_Color background);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;

  int CountPages() const;
  Fl_Group& PageGroup(int index) const;
  // Where the area under the tab row begins, in units, window coordinates.
  BPoint PagesOrigin() const;

 private:
  static void Selected(Fl_Widget* widget, void* binding);

  BTabView& tabs_;
  Fl_Tabs* widget_ = nullptr;
  std::vector<Fl_Group*> pages_;
  BPoint pages_origin_;
  int tab_height_ = 0;  // pixels
};

}  // namespace kit::fltk
