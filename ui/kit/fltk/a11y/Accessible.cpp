/*
 * Answers ATK's questions about a node and carries out its requests, through GObject types whose
 * function tables are filled in here. NewAccessible picks the type by the node's kind and stores
 * the node's address in the instance; the functions go from there to the node and on to its
 * widget, and keep no state of their own. Orphan clears that address while others may still hold
 * the object, so a null node is an ordinary case with an answer of its own. Edits, toggles and tab
 * changes set the widget's value first and then run a callback, so the callback finds the new
 * value.
 */
#include "Accessible.h"

#include <string>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include "Characters.h"
#include "Node.h"

namespace kit::fltk::a11y {
namespace {

// GObject allocates this block and ATK passes it around as an AtkObject, so `parent` has to stay
// the first member for the casts between the two to hold.
struct Instance {
  AtkObject parent;
  // Not owned. It is null from g_object_new, which zero-fills the instance, until NewAccessible
  // sets it, and null again after Orphan.
  Node* node;
};

// Adds nothing to ATK's class table; it gives Register a class size, and needs its parent first
// for the same reason as Instance.
struct Class {
  AtkObjectClass parent;
};

// The way from an ATK pointer to the node. Interface pointers such as AtkText* point at the same
// instance, so they can be passed as they are.
Node* NodeOf(gpointer object) { return static_cast<Instance*>(object)->node; }

// The widget of a live node that shows one of FLTK's kind W, or none.
template <class W>
W* WidgetOf(gpointer object) {
  const Node* node = NodeOf(object);
  // The cast gives null both for a widget of another type and for a node without a widget, so
  // callers test one result for all these cases.
  return node != nullptr ? dynamic_cast<W*>(node->widget) : nullptr;
}

// AtkObject: the tree and the states.

const gchar* GetName(AtkObject* object) {
  // The string belongs to the node and is not copied: it holds until the node's name is assigned
  // again or the node goes.
  const Node* node = NodeOf(object);
  return node != nullptr ? node->name.c_str() : "";
}

// What the pointer resting on the widget would show.
const gchar* GetDescription(AtkObject* object) {
  const Node* node = NodeOf(object);
  // An item shares its combo box's widget, so without the test on the kind each item would repeat
  // the combo box's tooltip.
  if (node == nullptr || node->widget == nullptr || node->kind == Kind::kItem) return "";
  const char* tip = node->widget->tooltip();
  return tip != nullptr ? tip : "";
}

// The parent is lent without a new reference, unlike the child from RefChild. The application's
// node has no parent and gives null.
AtkObject* GetParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr && node->parent != nullptr ? node->parent->object : nullptr;
}

gint CountChildren(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr ? static_cast<gint>(node->children.size()) : 0;
}

// The caller gets a reference of its own and must release it; an index out of range gives null.
AtkObject* RefChild(AtkObject* object, gint index) {
  const Node* node = NodeOf(object);
  if (node == nullptr || index < 0 || index >= static_cast<gint>(node->children.size()))
    return nullptr;
  return ATK_OBJECT(g_object_ref(node->children[static_cast<size_t>(index)]->object));
}

// Searches the parent's children, which stand in the order of the last walk, so the index agrees
// with the one RefChild takes. The root and a detached object give -1.
gint IndexInParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node == nullptr || node->parent == nullptr) return -1;
  const std::vector<Node*>& siblings = node->parent->children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == node) return static_cast<gint>(i);
  return -1;
}

// The caller owns the set in both cases. A detached object has no node to ask, so its set is made
// here with the defunct state alone.
AtkStateSet* RefStates(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node == nullptr) {
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  return StatesOf(*node);
}

// GObject calls this once, when the class is first needed. The types made by Derived inherit these
// entries, because a new class starts as a copy of its parent's.
void InitClass(gpointer klass, gpointer) {
  auto* atk = static_cast<AtkObjectClass*>(klass);
  atk->get_name = GetName;
  atk->get_description = GetDescription;
  atk->get_parent = GetParent;
  atk->get_n_children = CountChildren;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = IndexInParent;
  atk->ref_state_set = RefStates;
}

// AtkComponent: where it stands, and the focus.

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h,
                AtkCoordType coordinates) {
  *x = *y = *w = *h = 0;
  // The zeros set above are the answer for a detached object and for the application, which has no
  // widget.
  const Node* node = NodeOf(component);
  if (node == nullptr || node->widget == nullptr) return;
  Fl_Widget& widget = *node->widget;
  // FLTK places a widget relative to its window, but a window's own x and y are its place outside,
  // so a window starts at 0, 0 here. For the screen, a button at 10, 20 in a window whose root
  // position is 100, 50 gives 110, 70, and the window itself 100, 50.
  const bool whole_window = widget.as_window() != nullptr;
  const Fl_Window* window = whole_window ? widget.as_window() : widget.window();
  *x = whole_window ? 0 : widget.x();
  *y = whole_window ? 0 : widget.y();
  *w = widget.w();
  *h = widget.h();
  if (coordinates == ATK_XY_SCREEN && window != nullptr) {
    *x += window->x_root();
    *y += window->y_root();
  }
}

// The result is whether the widget accepted the focus: take_focus gives 0 for one that refuses it,
// such as an inactive or hidden one.
gboolean GrabFocus(AtkComponent* component) {
  Node* node = NodeOf(component);
  return node != nullptr && node->widget != nullptr && node->widget->take_focus() != 0;
}

void InitComponent(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = GetExtents;
  component->grab_focus = GrabFocus;
}

// AtkText and AtkEditableText: an entry's text, counted in characters.

std::string TextOf(gpointer object) {
  // Copies by the entry's byte count. No entry gives an empty text, so the functions below need no
  // test of their own for it.
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  return entry != nullptr ? std::string(entry->value(), static_cast<size_t>(entry->size())) : "";
}

// The byte where the character at `offset` starts (the end for one past the last, or -1).
long ByteAt(const std::string& text, gint offset) {
  // An offset that is negative or too large means the end. In "aéb", which takes 4 bytes, offset 2
  // gives byte 3, and both -1 and 9 give byte 4. The result is thus within the text, whatever the
  // caller sent.
  const gint count = CharacterCount(text);
  if (offset < 0 || offset > count) offset = count;
  return g_utf8_offset_to_pointer(text.c_str(), offset) - text.c_str();
}

// The bytes the characters from `start` up to `end` (-1: the end of the text) take.
std::pair<long, long> BytesBetween(const std::string& text, gint start, gint end) {
  // The end is settled apart from ByteAt so that -1 needs no counting. The pair may come out
  // reversed when start lies behind end; callers check for that.
  return {ByteAt(text, start), end < 0 ? static_cast<long>(text.size()) : ByteAt(text, end)};
}

// Returns a new string that the caller frees with g_free. For "aéb", the range 1 to -1 covers
// bytes 1 to 4 and gives "éb"; a reversed range gives an empty string.
gchar* GetText(AtkText* object, gint start, gint end) {
  const std::string text = TextOf(object);
  const auto [from, to] = BytesBetween(text, start, end);
  return g_strndup(text.c_str() + from, static_cast<gsize>(to > from ? to - from : 0));
}

gint CountCharacters(AtkText* object) { return CharacterCount(TextOf(object)); }

gint GetCaret(AtkText* object) {
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return 0;
  // FLTK keeps the caret as a byte position: behind the "é" of "éb" it is 2, which is reported as
  // character 1.
  return static_cast<gint>(g_utf8_pointer_to_offset(entry->value(), entry->value() + entry->position()));
}

gboolean SetCaret(AtkText* object, gint offset) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return FALSE;
  // The way back from GetCaret: characters become bytes, and an offset outside the text puts the
  // caret at the end.
  entry->position(static_cast<int>(ByteAt(TextOf(object), offset)));
  return TRUE;
}

gunichar GetCharacter(AtkText* object, gint offset) {
  const std::string text = TextOf(object);
  const long at = ByteAt(text, offset);
  // An offset at or past the end lands on the text's size, where there is no character to decode,
  // so the answer is 0.
  return at < static_cast<long>(text.size()) ? g_utf8_get_char(text.c_str() + at) : 0;
}

void InitText(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_character_count = CountCharacters;
  text->get_caret_offset = GetCaret;
  text->set_caret_offset = SetCaret;
  text->get_character_at_offset = GetCharacter;
}

// A new text reaches the model as typing would: the entry's own callback reports it.
void Replace(gpointer object, const std::string& text) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  // A read-only entry keeps its text and its callback does not run, so the editing functions below
  // need not ask.
  if (entry == nullptr || entry->readonly() != 0) return;
  entry->value(text.data(), static_cast<int>(text.size()));
  // The value must be in place before this, since the callback reads it from the entry. The
  // callback may change the windows, so the entry is not touched afterwards.
  entry->do_callback();
}

void SetContents(AtkEditableText* object, const gchar* text) {
  Replace(object, text != nullptr ? text : "");
}

// The length counts bytes, or is negative for a string that ends at its null, while the position
// counts characters. Inserting "é" at position 1 adds two bytes to the text but moves the position
// to 2, just behind the new character.
void InsertText(AtkEditableText* object, const gchar* inserted, gint length, gint* position) {
  std::string text = TextOf(object);
  const long at = ByteAt(text, *position);
  const std::string piece(inserted, length < 0 ? std::char_traits<char>::length(inserted)
                                               : static_cast<size_t>(length));
  text.insert(static_cast<size_t>(at), piece);
  *position += CharacterCount(piece);
  Replace(object, text);
}

void DeleteText(AtkEditableText* object, gint start, gint end) {
  std::string text = TextOf(object);
  const auto [from, to] = BytesBetween(text, start, end);
  // An empty or reversed range erases nothing; the test also keeps a negative length from turning
  // into a huge unsigned count.
  if (to > from) text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  Replace(object, text);
}

void InitEditableText(gpointer iface, gpointer) {
  auto* editable = static_cast<AtkEditableTextIface*>(iface);
  editable->set_text_contents = SetContents;
  editable->insert_text = InsertText;
  editable->delete_text = DeleteText;
}

// AtkAction: a button pressed, a box toggled or a tab clicked, carried out by the widget's
// own callback as a click would be.

gboolean DoAction(AtkAction* object, gint index) {
  Node* node = NodeOf(object);
  // active_r also looks at the parents, so a widget inside a deactivated group refuses too. Index
  // 0 is the one action that CountActions promises.
  if (index != 0 || node == nullptr || node->widget == nullptr || node->widget->active_r() == 0)
    return FALSE;
  Fl_Widget& widget = *node->widget;
  // A tab's node holds the page as its widget. The tab row is the page's parent, and it is the row
  // that has the value to change and the callback to run.
  if (node->kind == Kind::kPageTab) {
    auto* tabs = dynamic_cast<Fl_Tabs*>(widget.parent());
    if (tabs == nullptr) return FALSE;
    tabs->value(&widget);
    tabs->do_callback();
    return TRUE;
  }
  // The callback alone would leave the mark as it was, so it is flipped first. The cast to a
  // reference throws on a mismatch; the walk gives this kind to Fl_Check_Button widgets, which are
  // Fl_Buttons.
  if (node->kind == Kind::kCheckBox) {
    auto& box = dynamic_cast<Fl_Button&>(widget);
    box.value(box.value() == 0 ? 1 : 0);
  }
  // This runs last: a callback may close the window, and widget and node may not be used after it.
  widget.do_callback();
  return TRUE;
}

gint CountActions(AtkAction*) { return 1; }

// A button is pressed, a box toggled and a tab clicked.
const gchar* ActionName(AtkAction* object, gint index) {
  const Node* node = NodeOf(object);
  if (index != 0 || node == nullptr) return nullptr;
  switch (node->kind) {
    case Kind::kPushButton:
      return "press";
    case Kind::kCheckBox:
      return "toggle";
    default:
      return "click";
  }
}

void InitAction(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = DoAction;
  action->get_n_actions = CountActions;
  action->get_name = ActionName;
  // The same function serves both entries, so the localized name is the untranslated one.
  action->get_localized_name = ActionName;
}

// AtkSelection: the marked item of a combo box, the selected tab of the tab row. Picking
// one is what the user's choice does.

gint SelectedIndex(gpointer object) {
  const Node* node = NodeOf(object);
  if (node == nullptr) return -1;
  // Looks at the children's widgets now instead of using the `seen` saved by the last walk, so a
  // choice made since then counts. The first selected child wins; -1 means none.
  for (size_t i = 0; i < node->children.size(); ++i)
    if (Look(*node->children[i]).selected) return static_cast<gint>(i);
  return -1;
}

gboolean Select(AtkSelection* object, gint index) {
  Node* node = NodeOf(object);
  if (node == nullptr || index < 0 || index >= static_cast<gint>(node->children.size()))
    return FALSE;
  // A tab is picked through its own action, which also refuses it while it is inactive.
  if (node->kind == Kind::kPageTabList)
    return DoAction(ATK_ACTION(node->children[static_cast<size_t>(index)]->object), 0);
  auto* popup = dynamic_cast<Fl_Menu_Button*>(node->widget);
  if (popup == nullptr || popup->active_r() == 0) return FALSE;
  // The child index serves as the menu index, since the walk makes one item for each menu entry in
  // order. picked marks the entry and runs its callback, or the menu's when it has none.
  popup->picked(&popup->menu()[index]);
  return TRUE;
}

// At most one child counts as selected, so 0 is the sole valid index. A selected index of 0 or
// more also proves that the node is there. The caller owns the reference.
AtkObject* RefSelection(AtkSelection* object, gint index) {
  const gint selected = SelectedIndex(object);
  if (index != 0 || selected < 0) return nullptr;
  return ATK_OBJECT(g_object_ref(NodeOf(object)->children[static_cast<size_t>(selected)]->object));
}

gint CountSelected(AtkSelection* object) { return SelectedIndex(object) >= 0 ? 1 : 0; }

gboolean IsSelected(AtkSelection* object, gint index) { return SelectedIndex(object) == index; }

void InitSelection(gpointer iface, gpointer) {
  auto* selection = static_cast<AtkSelectionIface*>(iface);
  selection->add_selection = Select;
  selection->ref_selection = RefSelection;
  selection->get_selection_count = CountSelected;
  selection->is_child_selected = IsSelected;
}

// The types, registered once.

// A type below `parent` whose interfaces' tables the functions beside them fill in.
GType Register(GType parent, const char* name, GClassInitFunc init_class,
               std::initializer_list<std::pair<GType, GInterfaceInitFunc>> ifaces) {
  // There is no instance initialiser: GObject's zero-filling already leaves `node` null.
  const GTypeInfo info{sizeof(Class), nullptr, nullptr, init_class, nullptr, nullptr,
                       sizeof(Instance), 0, nullptr, nullptr};
  const GType type = g_type_register_static(parent, name, &info, GTypeFlags{});
  for (const auto& [iface, init] : ifaces) {
    const GInterfaceInfo implementation{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &implementation);
  }
  return type;
}

// Every type here is this one or derives from it, so all objects have the tree functions and the
// component interface. The local static matters because a GType name can be registered once in a
// process.
GType Base() {
  static const GType type = Register(ATK_TYPE_OBJECT, "KitAccessible", InitClass,
                                     {{ATK_TYPE_COMPONENT, InitComponent}});
  return type;
}

// The null class initialiser leaves the inherited table as Base filled it; just the interfaces
// differ.
GType Derived(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> ifaces) {
  return Register(Base(), name, nullptr, ifaces);
}

GType TypeFor(Kind kind) {
  // The window interface has no functions to fill in, but its objects need it for the "create",
  // "activate" and "deactivate" signals that Tree emits. These kinds must therefore agree with
  // IsWindow.
  static const GType window = Derived("KitAccessibleWindow", {{ATK_TYPE_WINDOW, nullptr}});
  static const GType entry = Derived(
      "KitAccessibleEntry", {{ATK_TYPE_TEXT, InitText}, {ATK_TYPE_EDITABLE_TEXT, InitEditableText}});
  static const GType button = Derived("KitAccessibleButton", {{ATK_TYPE_ACTION, InitAction}});
  static const GType choice = Derived("KitAccessibleChoice", {{ATK_TYPE_SELECTION, InitSelection}});
  switch (kind) {
    case Kind::kFrame:
    case Kind::kAlert:
    case Kind::kDialog:
      return window;
    case Kind::kEntry:
      return entry;
    case Kind::kCheckBox:
    case Kind::kPushButton:
    case Kind::kPageTab:
      return button;
    case Kind::kComboBox:
    case Kind::kPageTabList:
      return choice;
    // The application, panels, items and labels need nothing beyond the base, and a new kind lands
    // here too until it gets a case.
    default:
      return Base();
  }
}

AtkRole RoleOf(Kind kind) {
  switch (kind) {
    case Kind::kApplication: return ATK_ROLE_APPLICATION;
    case Kind::kFrame: return ATK_ROLE_FRAME;
    case Kind::kAlert: return ATK_ROLE_ALERT;
    case Kind::kDialog: return ATK_ROLE_DIALOG;
    case Kind::kPanel: return ATK_ROLE_PANEL;
    case Kind::kPageTabList: return ATK_ROLE_PAGE_TAB_LIST;
    case Kind::kPageTab: return ATK_ROLE_PAGE_TAB;
    case Kind::kEntry: return ATK_ROLE_ENTRY;
    case Kind::kCheckBox: return ATK_ROLE_CHECK_BOX;
    case Kind::kPushButton: return ATK_ROLE_PUSH_BUTTON;
    case Kind::kComboBox: return ATK_ROLE_COMBO_BOX;
    case Kind::kItem: return ATK_ROLE_MENU_ITEM;
    case Kind::kLabel: return ATK_ROLE_LABEL;
  }
  // Reached by a value outside the enumeration. The switch has no default, so a compiler can warn
  // of a kind without a role.
  return ATK_ROLE_UNKNOWN;
}

}  // namespace

// The object keeps the node's address, so the node may not move, and must be parted from it with
// Orphan before it is destroyed. Type and role are fixed here; a kind set later would not change
// them.
AtkObject* NewAccessible(Node& node) {
  auto* object = static_cast<AtkObject*>(g_object_new(TypeFor(node.kind), nullptr));
  static_cast<Instance*>(static_cast<void*>(object))->node = &node;
  atk_object_set_role(object, RoleOf(node.kind));
  return object;
}

void Orphan(AtkObject* object) { static_cast<Instance*>(static_cast<void*>(object))->node = nullptr; }

}  // namespace kit::fltk::a11y
