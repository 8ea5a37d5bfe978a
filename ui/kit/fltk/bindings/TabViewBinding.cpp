#include "ui/kit/fltk/bindings/TabViewBinding.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>

#include "ui/kit/Input.h"
#include "ui/kit/fltk/look/LiteralLabel.h"
#include "ui/kit/fltk/look/Look.h"

namespace kit::fltk {
namespace {

// FLTK's tab set turns the page on Left and Right wherever the focus is inside it; here
// only while the row itself has the focus. Tab never reaches it: the window follows the
// model's Tab order, where the row is a stop of its own.
class TabRow : public Fl_Tabs {
 public:
  explicit TabRow(Box box) : Fl_Tabs(box.x, box.y, box.w, box.h) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() != this) return Fl_Group::handle(event);
    return Fl_Tabs::handle(event);
  }
};

}  // namespace

// The current group owns the tab set; the tab set owns its page groups. FLTK takes the
// tab row's height from the distance between the tab set's top and its groups' top.
TabViewBinding::TabViewBinding(BTabView& tabs, Box box, Fl_Color background) : tabs_(tabs) {
  const BPoint origin = tabs.ChildOrigin();
  pages_origin_ = BPoint(box.units.left + origin.x, box.units.top + origin.y);
  tab_height_ = std::clamp(box.scale.Pixel(pages_origin_.y) - box.y, 0, box.h);
  widget_ = new TabRow(box);
  SetNavigable(*widget_, IsNavigable(tabs));
  Style(*widget_);
  widget_->color(background);
  widget_->selection_color(background);  // no coloured stripe along the selected page
  widget_->callback(Selected, this);
  for (int32 i = 0; i < tabs.CountTabs(); ++i) {
    auto* page = new Fl_Group(box.x, box.y + tab_height_, box.w, box.h - tab_height_);
    page->copy_label(tabs.TabAt(i)->Label());
    Style(*page);
    page->labeltype(TabLabel());
    page->color(background);
    page->selection_color(fl_darker(background));  // the unselected tabs
    page->end();
    pages_.push_back(page);
  }
  widget_->end();
  Refresh(tabs.ShownState());
}

void TabViewBinding::Refresh(const kit::ViewState& state) {
  const int32 selection = state.value;
  if (selection >= 0 && selection < CountPages() && widget_->value() != pages_[selection])
    widget_->value(pages_[selection]);
}

Fl_Widget* TabViewBinding::Widget() const { return widget_; }

int TabViewBinding::CountPages() const { return static_cast<int>(pages_.size()); }

Fl_Group& TabViewBinding::PageGroup(int index) const { return *pages_.at(index); }

BPoint TabViewBinding::PagesOrigin() const { return pages_origin_; }

void TabViewBinding::Selected(Fl_Widget*, void* binding) {
  auto* self = static_cast<TabViewBinding*>(binding);
  const auto shown = std::find(self->pages_.begin(), self->pages_.end(), self->widget_->value());
  if (shown == self->pages_.end()) return;
  kit::input::SelectTab(self->tabs_, static_cast<int32>(shown - self->pages_.begin()));
}

}  // namespace kit::fltk
