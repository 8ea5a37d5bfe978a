#include "ui/kit/fltk/a11y/Tree.h"

#include <errno.h>

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include "ui/kit/fltk/bindings/ContextMenu.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/a11y/Accessible.h"
#include "ui/kit/fltk/a11y/Characters.h"

namespace kit::fltk::a11y {
namespace {

std::string LabelOf(const Fl_Widget* widget) {
  return widget != nullptr && widget->label() != nullptr ? widget->label() : "";
}

// An entry's and a pop-up's name is the label beside it.
std::string NameOf(const Fl_Widget& widget, const KitWindow* kit) {
  // A KitWindow may know a separate widget that labels this one. Without such a window or label,
  // the widget's own label is the name.
  const Fl_Widget* label = kit != nullptr ? kit->LabelOf(&widget) : nullptr;
  return label != nullptr ? LabelOf(label) : LabelOf(&widget);
}

Kind WindowKind(const Fl_Window& window) {
  // Tested before modality, so a modal KitWindow is still a frame.
  if (dynamic_cast<const KitWindow*>(&window) != nullptr) return Kind::kFrame;
  return window.modal() != 0 ? Kind::kAlert : Kind::kDialog;
}

void Emit(Node& node, const char* signal) { g_signal_emit_by_name(node.object, signal); }

gint OffsetOf(const std::string& text, int byte) {
  const size_t end = std::min(static_cast<size_t>(std::max(byte, 0)), text.size());
  return static_cast<gint>(g_utf8_pointer_to_offset(text.c_str(), text.c_str() + end));
}

// The characters between two byte positions of the text, from `from` on.
void EmitChange(Node& node, const char* signal, const std::string& text, size_t from, size_t to) {
  if (to <= from) return;
  const std::string piece = text.substr(from, to - from);
  g_signal_emit_by_name(node.object, signal, OffsetOf(text, static_cast<int>(from)),
                        CharacterCount(piece), piece.c_str());
}

// What an entry's text lost and gained: what lies between the part the two texts begin
// with and the part they end with, each whole characters.
void AnnounceTextChange(Node& node, const std::string& was, const std::string& is) {
  size_t head = 0;
  while (head < was.size() && head < is.size() && was[head] == is[head]) ++head;
  while (head > 0 && (static_cast<unsigned char>(is[head]) & 0xC0) == 0x80) --head;
  size_t tail = 0;
  while (tail < was.size() - head && tail < is.size() - head &&
         was[was.size() - 1 - tail] == is[is.size() - 1 - tail])
    ++tail;
  while (tail > 0 && (static_cast<unsigned char>(is[is.size() - tail]) & 0xC0) == 0x80) --tail;
  EmitChange(node, "text-remove::system", was, head, was.size() - tail);
  EmitChange(node, "text-insert::system", is, head, is.size() - tail);
}

// An entry's text, selection and caret, in the order a typist's change brings them.
void AnnounceText(Node& node, const Seen& was, const Seen& is) {
  if (is.text != was.text) AnnounceTextChange(node, was.text, is.text);
  const bool had = was.caret != was.mark;
  const bool has = is.caret != is.mark;
  const bool moved = std::minmax(was.caret, was.mark) != std::minmax(is.caret, is.mark);
  // An entry that takes or loses the focus shows or hides its selection: the focus says so.
  if ((had || has) && (moved || is.text != was.text) && is.focused == was.focused)
    g_signal_emit_by_name(node.object, "text-selection-changed");
  if (OffsetOf(is.text, is.caret) != OffsetOf(was.text, was.caret) || is.text != was.text)
    g_signal_emit_by_name(node.object, "text-caret-moved", OffsetOf(is.text, is.caret));
}

}  // namespace

// The kind comes first because NewAccessible takes the type and role from it. The root is kept
// outside `nodes_`, which is why the loops over that map treat it separately.
Tree::Tree() {
  root_.kind = Kind::kApplication;
  root_.name = program_invocation_short_name;
  root_.object = NewAccessible(root_);
}

// Others may hold references that outlast the tree, so each object is detached before the tree's
// own reference is dropped.
Tree::~Tree() {
  for (auto& entry : nodes_) {
    a11y::Orphan(entry.second->object);
    g_object_unref(entry.second->object);
  }
  a11y::Orphan(root_.object);
  g_object_unref(root_.object);
}

AtkObject* Tree::Root() const { return root_.object; }

// The nodes stay in the map, now without widgets, until the destructor frees them. The root is not
// detached: it still answers, with no children.
void Tree::Forget() {
  for (auto& entry : nodes_) Orphan(*entry.second);
  root_.children.clear();
}

void Tree::Sync() {
  for (auto& entry : nodes_) entry.second->reached = false;
  walked_.clear();
  walked_[&root_];
  // An open menu and a tooltip are windows of their own, without widgets: the menu's items
  // are its combo box's children, and a tooltip is its widget's description.
  for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window))
    if (window->shown() != 0 && window->visible() != 0 && window->override() == 0)
      WalkWindow(*window);
  // A node not reached stands for a widget that may be gone: it answers as defunct
  // before anything is announced, and is let go of once the announcements are made.
  for (auto& entry : nodes_)
    if (!entry.second->reached) Orphan(*entry.second);
  // A window that loses the keyboard says so first, then the one that takes it, then the
  // control in it that has the focus.
  Announce(root_, root_.children);
  const auto order = [](const Node& node) {
    if (!IsWindow(node.kind)) return 2;
    return Look(node).active ? 1 : 0;
  };
  for (int pass = 0; pass < 3; ++pass)
    for (auto& entry : nodes_)
      if (entry.second->reached && order(*entry.second) == pass)
        Announce(*entry.second, entry.second->children);
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (it->second->reached) {
      ++it;
      continue;
    }
    g_object_unref(it->second->object);
    it = nodes_.erase(it);
  }
}

// The node for the widget, made the first time; it belongs to `parent` in this walk.
Node& Tree::Reach(Kind kind, Fl_Widget* widget, int item, Node& parent, std::string name) {
  std::unique_ptr<Node>& slot = nodes_[Key(widget, item, kind)];
  if (slot == nullptr) {
    slot = std::make_unique<Node>();
    slot->kind = kind;
    slot->widget = widget;
    slot->item = item;
    slot->object = NewAccessible(*slot);
  }
  Node& node = *slot;
  node.name = std::move(name);
  node.parent = &parent;
  node.labelled_by = node.label_for = nullptr;
  node.reached = true;
  walked_[&parent].push_back(&node);
  walked_[&node];
  return node;
}

void Tree::WalkWindow(Fl_Window& window) {
  const auto* kit = dynamic_cast<const KitWindow*>(&window);
  // An alert without a title has the name of its kind.
  const char* other = window.iconlabel();
  std::string name = LabelOf(&window);
  if (name.empty() && other != nullptr) name = other;
  Node& node = Reach(WindowKind(window), &window, -1, root_, std::move(name));
  WalkChildren(window, node, kit);
  ReachContextMenu(window, node);
}

void Tree::WalkChildren(Fl_Group& group, Node& parent, const KitWindow* kit) {
  for (int i = 0; i < group.children(); ++i) WalkWidget(*group.child(i), parent, kit);
}

// Each kind of widget the windows hold, the more special kinds first; what matches none
// (a scroll bar, an empty box) stands for nothing.
void Tree::WalkWidget(Fl_Widget& widget, Node& parent, const KitWindow* kit) {
  if (kit != nullptr && kit->IsLabel(&widget)) return;
  if (dynamic_cast<Fl_Input_*>(&widget) != nullptr) {
    ReachContextMenu(widget, ReachControl(Kind::kEntry, widget, parent, kit));
  } else if (auto* popup = dynamic_cast<Fl_Menu_Button*>(&widget)) {
    Node& node = ReachControl(Kind::kComboBox, widget, parent, kit);
    Node& menu = Reach(Kind::kMenu, &widget, -1, node, "");
    for (int i = 0; popup->menu() != nullptr && i + 1 < popup->size(); ++i) {
      const char* text = popup->menu()[i].text;
      Reach(Kind::kItem, &widget, i, menu, text != nullptr ? text : "");
    }
  } else if (dynamic_cast<Fl_Check_Button*>(&widget) != nullptr) {
    Reach(Kind::kCheckBox, &widget, -1, parent, LabelOf(&widget));
  } else if (dynamic_cast<Fl_Button*>(&widget) != nullptr) {
    Reach(Kind::kPushButton, &widget, -1, parent, LabelOf(&widget));
  } else if (auto* tabs = dynamic_cast<Fl_Tabs*>(&widget)) {
    Node& list = Reach(Kind::kPageTabList, &widget, -1, parent, "");
    for (int i = 0; i < tabs->children(); ++i) {
      Fl_Widget* page = tabs->child(i);
      Node& tab = Reach(Kind::kPageTab, page, -1, list, LabelOf(page));
      if (Fl_Group* contents = page->as_group()) WalkChildren(*contents, tab, kit);
    }
  } else if (Fl_Group* group = widget.as_group()) {
    WalkChildren(*group, Reach(Kind::kPanel, &widget, -1, parent, ""), kit);
  } else if (dynamic_cast<Fl_Box*>(&widget) != nullptr && !LabelOf(&widget).empty()) {
    Reach(Kind::kLabel, &widget, -1, parent, LabelOf(&widget));
  }
}

Node& Tree::ReachControl(Kind kind, Fl_Widget& widget, Node& parent, const KitWindow* kit) {
  Fl_Widget* label = kit != nullptr ? const_cast<Fl_Widget*>(kit->LabelOf(&widget)) : nullptr;
  Node* text = label != nullptr ? &Reach(Kind::kLabel, label, -1, parent, LabelOf(label)) : nullptr;
  Node& node = Reach(kind, &widget, -1, parent, NameOf(widget, kit));
  if (text != nullptr) {
    node.labelled_by = text;
    text->label_for = &node;
  }
  return node;
}

void Tree::ReachContextMenu(Fl_Widget& owner, Node& node) {
  const ContextMenu* open = ContextMenu::Open();
  if (open == nullptr || &open->Owner() != &owner) return;
  Node& menu = Reach(Kind::kMenu, &owner, -1, node, "");
  for (int i = 0; i < open->Count(); ++i) {
    const char* text = open->Items()[i].label();
    Reach(Kind::kItem, &owner, i, menu, text != nullptr ? text : "");
  }
}

// Children that came and went, then what the node shows that changed since the last look.
void Tree::Announce(Node& node, const std::vector<Node*>& before) {
  const std::vector<Node*>& now = walked_[&node];
  for (size_t i = before.size(); i-- > 0;)
    if (std::find(now.begin(), now.end(), before[i]) == now.end())
      g_signal_emit_by_name(node.object, "children-changed::remove", static_cast<guint>(i),
                            before[i]->object);
  const std::vector<Node*> kept = before;
  node.children = now;
  for (size_t i = 0; i < now.size(); ++i)
    if (std::find(kept.begin(), kept.end(), now[i]) == kept.end()) {
      g_signal_emit_by_name(node.object, "children-changed::add", static_cast<guint>(i),
                            now[i]->object);
      if (IsWindow(now[i]->kind)) Emit(*now[i], "create");
    }
  if (node.kind == Kind::kApplication) return;
  const Seen is = Look(node);
  // What a node shows when it is first seen is no change: only a window that has the
  // keyboard and a control that has the focus are told then.
  Seen was = node.seen_before ? node.seen : is;
  if (!node.seen_before) {
    was.active = was.focused = false;
    node.seen_before = true;
  }
  node.seen = is;
  if (is.showing != was.showing)
    atk_object_notify_state_change(node.object, ATK_STATE_SHOWING, is.showing);
  // The activation, then the state a screen reader reads the window's by.
  if (is.active != was.active) {
    Emit(node, is.active ? "activate" : "deactivate");
    atk_object_notify_state_change(node.object, ATK_STATE_ACTIVE, is.active);
  }
  if (is.checked != was.checked)
    atk_object_notify_state_change(node.object, ATK_STATE_CHECKED, is.checked);
  if (is.selected != was.selected) {
    atk_object_notify_state_change(node.object, ATK_STATE_SELECTED, is.selected);
    // The choice is told by the combo box or the tab row whose choice it is.
    Node* chooser = node.parent;
    while (chooser != nullptr && !ATK_IS_SELECTION(chooser->object)) chooser = chooser->parent;
    if (is.selected && chooser != nullptr) Emit(*chooser, "selection-changed");
  }
  // The focus first: a screen reader speaks of a selection only in the focused control.
  if (is.focused != was.focused)
    atk_object_notify_state_change(node.object, ATK_STATE_FOCUSED, is.focused);
  if (node.kind == Kind::kEntry) AnnounceText(node, was, is);
}

// The object is detached before the signal, so a listener that asks back at once already gets the
// defunct answers.
void Tree::Orphan(Node& node) {
  node.widget = nullptr;
  a11y::Orphan(node.object);
  atk_object_notify_state_change(node.object, ATK_STATE_DEFUNCT, TRUE);
}

}  // namespace kit::fltk::a11y
