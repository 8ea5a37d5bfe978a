#include "ui/kit/fltk/a11y/Node.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include "ui/kit/fltk/bindings/ContextMenu.h"
#include "ui/kit/fltk/bindings/MenuPopup.h"

namespace kit::fltk::a11y {
namespace {

bool IsCheckable(Kind kind) { return kind == Kind::kCheckBox; }

bool IsSelectable(Kind kind) { return kind == Kind::kPageTab || kind == Kind::kItem; }

// A tab is selected while its tab row shows its page; an item while its pop-up marks it.
bool IsSelected(const Node& node) {
  if (node.kind == Kind::kPageTab) {
    // The tab's widget is its page, so the row is found as the page's parent and its value
    // compared with the page.
    auto* tabs = dynamic_cast<Fl_Tabs*>(node.widget->parent());
    return tabs != nullptr && tabs->value() == node.widget;
  }
  if (node.kind == Kind::kItem) {
    const auto* popup = dynamic_cast<const Fl_Menu_Button*>(node.widget);
    // The widget is the combo box that all its items share; `item` tells which menu entry to read.
    return popup != nullptr && popup->menu() != nullptr && popup->menu()[node.item].value() != 0;
  }
  return false;
}

const Fl_Window* keyboard_window = nullptr;

// The widget's window has the keyboard: while one of the editor's windows has it, FLTK
// hands the keys to the modal one, if any. An open menu holds them too, but as a part of
// the window it was opened from.
bool HasKeyboard(Fl_Widget& widget) {
  const Fl_Window* window = widget.as_window() != nullptr ? widget.as_window() : widget.top_window();
  if (window == nullptr || keyboard_window == nullptr) return false;
  const Fl_Window* modal = Fl::grab() == nullptr ? Fl::modal() : nullptr;
  return window == (modal != nullptr ? modal : keyboard_window);
}

// The item highlighted in the open menu of a menu field or a context menu that belongs
// to the widget, or -1 for none.
int HighlightIn(const Fl_Widget* widget) {
  if (MenuPopup::Open() == widget) return MenuPopup::Open()->Highlighted();
  const ContextMenu* context = ContextMenu::Open();
  return context != nullptr && &context->Owner() == widget ? context->Highlighted() : -1;
}

// An item of the open menu has the focus while the menu highlights it; the control the
// menu belongs to has it back once the menu is closed.
bool IsFocused(const Node& node) {
  if (node.kind == Kind::kItem) return HighlightIn(node.widget) == node.item && node.item >= 0;
  if (node.kind == Kind::kMenu || MenuOpenFor(node.widget)) return false;
  return Fl::focus() == node.widget && HasKeyboard(*node.widget);
}

}  // namespace

void NoteKeyboardWindow(const Fl_Window* window) { keyboard_window = window; }

bool MenuOpenFor(const Fl_Widget* widget) {
  const ContextMenu* context = ContextMenu::Open();
  return MenuPopup::Open() == widget || (context != nullptr && &context->Owner() == widget);
}

bool IsWindow(Kind kind) {
  return kind == Kind::kFrame || kind == Kind::kAlert || kind == Kind::kDialog;
}

int ShownMark(const Fl_Input_& entry) {
  const bool shown = Fl::focus() == &entry || Fl::selection_owner() == &entry ||
                     Fl::pushed() == &entry;
  return shown ? entry.mark() : entry.position();
}

Seen Look(const Node& node) {
  Seen seen;
  if (node.widget == nullptr) return seen;
  Fl_Widget& widget = *node.widget;
  seen.focused = IsFocused(node);
  seen.active = IsWindow(node.kind) && HasKeyboard(widget);
  seen.showing = widget.visible_r() != 0;
  if (node.kind == Kind::kMenu || node.kind == Kind::kItem)
    seen.showing = MenuOpenFor(&widget);
  if (IsCheckable(node.kind)) seen.checked = dynamic_cast<const Fl_Button&>(widget).value() != 0;
  seen.selected = IsSelectable(node.kind) && IsSelected(node);
  if (node.kind == Kind::kEntry) {
    const auto& entry = dynamic_cast<const Fl_Input_&>(widget);
    seen.text.assign(entry.value(), static_cast<size_t>(entry.size()));
    seen.caret = entry.position();
    seen.mark = ShownMark(entry);
  }
  return seen;
}

AtkStateSet* StatesOf(const Node& node) {
  AtkStateSet* states = atk_state_set_new();
  if (node.widget == nullptr && node.kind != Kind::kApplication) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  if (node.kind == Kind::kApplication) return states;
  const Seen seen = Look(node);
  Fl_Widget& widget = *node.widget;
  const bool active = widget.active_r() != 0;
  if (active) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  if (widget.visible() != 0 && (seen.showing || node.kind != Kind::kMenu))
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  if (seen.showing) atk_state_set_add_state(states, ATK_STATE_SHOWING);
  const bool control = node.kind == Kind::kEntry || node.kind == Kind::kCheckBox ||
                       node.kind == Kind::kPushButton || node.kind == Kind::kComboBox ||
                       node.kind == Kind::kPageTabList || node.kind == Kind::kItem;
  if (control && widget.visible_focus() != 0) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (seen.focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  if (seen.active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  if (IsCheckable(node.kind)) atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
  if (seen.checked) atk_state_set_add_state(states, ATK_STATE_CHECKED);
  if (IsSelectable(node.kind)) atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
  if (seen.selected) atk_state_set_add_state(states, ATK_STATE_SELECTED);
  if (node.kind == Kind::kEntry) {
    atk_state_set_add_state(states, ATK_STATE_SINGLE_LINE);
    if (dynamic_cast<const Fl_Input_&>(widget).readonly() == 0)
      atk_state_set_add_state(states, ATK_STATE_EDITABLE);
  }
  if (node.kind == Kind::kPushButton && dynamic_cast<const Fl_Return_Button*>(&widget) != nullptr)
    atk_state_set_add_state(states, ATK_STATE_DEFAULT);
  if (node.kind == Kind::kAlert) atk_state_set_add_state(states, ATK_STATE_MODAL);
  return states;
}

}  // namespace kit::fltk::a11y
