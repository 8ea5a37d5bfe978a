#include "ui/kit/fltk/bindings/TreeBuilder.h"

#include <memory>

#include <FL/Fl_Group.H>

#include "ui/kit/Button.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TabView.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/fltk/bindings/ButtonBinding.h"
#include "ui/kit/fltk/bindings/CheckBoxBinding.h"
#include "ui/kit/fltk/bindings/GroupBinding.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/bindings/MenuFieldBinding.h"
#include "ui/kit/fltk/bindings/TabViewBinding.h"
#include "ui/kit/fltk/bindings/TextControlBinding.h"

namespace kit::fltk {

TreeBuilder::TreeBuilder(KitWindow& window, Scale scale) : window_(window), scale_(scale) {}

void TreeBuilder::Build(const BWindow& model) {
  window_.begin();
  for (int32 i = 0; i < model.CountChildren(); ++i)
    Realise(*model.ChildAt(i), BPoint(0, 0), window_.color());
  window_.end();
}

// Controls draw their own children (a text control's text view), so only plain views and
// tab views are descended into.
void TreeBuilder::Realise(BView& view, BPoint origin, Fl_Color background) {
  const Box box = Box::Of(view.Frame(), origin, scale_);
  if (auto* tabs = dynamic_cast<BTabView*>(&view)) {
    RealiseTabs(*tabs, box, background);
  } else if (auto* text = dynamic_cast<BTextControl*>(&view)) {
    window_.Bind(view, std::make_unique<TextControlBinding>(*text, box));
  } else if (auto* field = dynamic_cast<BMenuField*>(&view)) {
    window_.Bind(view, std::make_unique<MenuFieldBinding>(*field, box));
  } else if (auto* check = dynamic_cast<BCheckBox*>(&view)) {
    window_.Bind(view, std::make_unique<CheckBoxBinding>(*check, box));
  } else if (auto* button = dynamic_cast<BButton*>(&view)) {
    window_.Bind(view, std::make_unique<ButtonBinding>(*button, box));
  } else {
    auto group = std::make_unique<GroupBinding>(view, box);
    Fl_Group& widget = group->Group();
    window_.Bind(view, std::move(group));
    RealiseChildren(view, widget, box.units.LeftTop(), ColorOf(view.ViewColor()));
  }
}

void TreeBuilder::RealiseChildren(BView& view, Fl_Group& into, BPoint origin,
                                  Fl_Color background) {
  into.begin();
  for (int32 i = 0; i < view.CountChildren(); ++i)
    Realise(*view.ChildAt(i), origin, background);
  into.end();
}

// Each tab's page goes into the group FLTK shows under that tab.
void TreeBuilder::RealiseTabs(BTabView& tabs, Box box, Fl_Color background) {
  auto owned = std::make_unique<TabViewBinding>(tabs, box, background);
  TabViewBinding& binding = *owned;
  window_.Bind(tabs, std::move(owned));
  Fl_Group* const outer = Fl_Group::current();
  for (int i = 0; i < binding.CountPages(); ++i) {
    BView* page = tabs.TabAt(i)->View();
    if (page == nullptr) continue;
    Fl_Group& group = binding.PageGroup(i);
    group.begin();
    Realise(*page, binding.PagesOrigin(), background);
    group.end();
  }
  Fl_Group::current(outer);
  binding.Refresh(tabs.ShownState());
}

}  // namespace kit::fltk
