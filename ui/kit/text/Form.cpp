/*
 * Flattens a window's tree of views into a list of items that can be laid out and drawn without
 * walking the tree again. Describe does this once, with Walker adding an item for each control it
 * meets. Refresh later brings one item up to date from a reported state, found by its view's
 * address. Both go through CopyState, so a control looks the same whether freshly described or
 * refreshed.
 */
#include "ui/kit/text/Form.h"

#include "ui/kit/Button.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TabOrder.h"
#include "ui/kit/TabView.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/Window.h"

namespace kit::text {
namespace {

// Touches only what can change while the window is shown; the label, frame and page stay as Add
// set them.
void CopyState(Item& item, const ViewState& state) {
  item.has_focus = state.focused;
  switch (item.kind) {
    case Kind::kText:
      // A state marked this way leaves the text already held in place.
      if (!state.text_unchanged) item.text = state.text;
      item.problem = state.problem;
      item.suggestion = state.suggestion;
      break;
    case Kind::kMenu: {
      // Entries and labels are replaced together, so that one index fits both.
      if (state.items != item.entries) {  // the menu gained an item
        item.entries = state.items;
        item.choices = state.item_labels;
      }
      // Reset first, so a menu with no mark gives -1. Marks of false, true, false give 1, and if
      // several are set the last one counts.
      item.marked = -1;
      for (size_t i = 0; i < state.marks.size(); ++i)
        if (state.marks[i]) item.marked = static_cast<int>(i);
      item.shown = state.text;
      break;
    }
    case Kind::kCheck:
      item.on = state.value == B_CONTROL_ON;
      break;
    case Kind::kButton:
      item.is_default = state.is_default;
      break;
  }
}

// The items of a menu as its window is shown; one it gains later comes with its state.
void CopyChoices(Item& item) {
  // The cast holds because Add calls this only for kMenu, which Walk uses only for a BMenuField. A
  // field without a menu gets no choices.
  const BMenu* menu = static_cast<BMenuField*>(item.view)->Menu();
  for (int32 i = 0; menu != nullptr && i < menu->CountItems(); ++i) {
    item.choices.emplace_back(menu->ItemAt(i)->Label());
    item.entries.push_back(menu->ItemAt(i));
  }
}

class Walker {
 public:
  explicit Walker(Form& form) : form_(form) {}

  // Controls draw their own parts, so only plain views and tab views are descended into.
  void Walk(BView& view, int page) {
    if (auto* tabs = dynamic_cast<BTabView*>(&view)) {
      WalkTabs(*tabs);
    } else if (auto* text = dynamic_cast<BTextControl*>(&view)) {
      Add(Kind::kText, view, page, text->Label(), text->Divider());
      // Relies on Add having just put this control's item at the end of the list.
      form_.items.back().offers_new_file = text->NewFileOffered() != nullptr;
    } else if (auto* field = dynamic_cast<BMenuField*>(&view)) {
      Add(Kind::kMenu, view, page, field->Label(), field->Divider());
    } else if (auto* box = dynamic_cast<BCheckBox*>(&view)) {
      Add(Kind::kCheck, view, page, box->Label(), 0);
    } else if (auto* button = dynamic_cast<BButton*>(&view)) {
      Add(Kind::kButton, view, page, button->Label(), 0);
    } else {
      for (int32 i = 0; i < view.CountChildren(); ++i) Walk(*view.ChildAt(i), page);
    }
  }

 private:
  // One tab view is shown as the tab row; a page colour is taken from its first page.
  void WalkTabs(BTabView& tabs) {
    // A second tab view, even one nested in a page, is left out together with everything on it.
    if (form_.tabs != nullptr) return;
    form_.tabs = &tabs;
    form_.selection = static_cast<int>(tabs.Selection());
    for (int32 i = 0; i < tabs.CountTabs(); ++i) {
      form_.tab_labels.emplace_back(tabs.TabAt(i)->Label());
      BView* page = tabs.TabAt(i)->View();
      // The label is already in, so tab numbers still match the labels when a tab has no view.
      if (page == nullptr) continue;
      if (i == 0) form_.page_color = page->ViewColor();
      Walk(*page, static_cast<int>(i));
    }
  }

  void Add(Kind kind, BView& view, int page, const char* label, float divider) {
    Item item;
    item.kind = kind;
    item.view = &view;
    item.page = page;
    // A frame is relative to its parent, so it is converted to let controls under different
    // parents be compared by position.
    item.frame = view.Parent() != nullptr ? view.Parent()->ConvertToWindow(view.Frame())
                                          : view.Frame();
    item.divider = divider;
    item.label = label;
    // Must come before CopyState, which may fill the same lists; in the other order the choices
    // would be appended a second time.
    if (kind == Kind::kMenu) CopyChoices(item);
    CopyState(item, view.ShownState());
    form_.items.push_back(std::move(item));
  }

  Form& form_;
};

}  // namespace

std::unique_ptr<Form> Describe(BWindow& window) {
  auto form = std::make_unique<Form>();
  form->window = &window;
  form->title = window.Title();
  if (window.CountChildren() > 0) form->panel_color = window.ChildAt(0)->ViewColor();
  Walker walker(*form);
  // Page -1 marks what stands outside the tab view.
  for (int32 i = 0; i < window.CountChildren(); ++i) walker.Walk(*window.ChildAt(i), -1);
  for (const TabStop& stop : TabOrder(window)) form->tab_order.push_back(stop.view);
  return form;
}

bool Refresh(Form& form, const BView* view, const ViewState& state) {
  // The null check keeps a null view from matching a form that has no tabs.
  if (form.tabs != nullptr && view == form.tabs) {
    form.selection = static_cast<int>(state.value);
    form.tabs_focused = state.focused;
    return true;
  }
  for (Item& item : form.items) {
    if (item.view != view) continue;
    CopyState(item, state);
    return true;
  }
  // No item stands for this view, and the form is left as it was.
  return false;
}

}  // namespace kit::text
