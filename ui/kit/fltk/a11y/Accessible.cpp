/*
 * Presents the FLTK widgets to assistive technology through ATK, as GObject types whose tables
 * point to the functions here. NewAccessible picks the type and role from the node's kind and
 * stores a plain pointer to the node, which the callbacks fetch through NodeOf to read the widget
 * at the moment they are asked. Orphan clears that pointer, so an object a client still holds
 * answers as empty or defunct. Text offsets arrive in characters and are converted to FLTK's
 * bytes. Edits, actions and choices end in the widget's own callback, some of them later from
 * FLTK's loop.
 */
#include "ui/kit/fltk/a11y/Accessible.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "ui/kit/fltk/bindings/MenuPopup.h"
#include "ui/kit/fltk/a11y/Boundaries.h"
#include "ui/kit/fltk/a11y/Characters.h"
#include "ui/kit/fltk/a11y/Node.h"

namespace kit::fltk::a11y {
namespace {

// The memory of each accessible object. The AtkObject must stay the first member, because GObject
// and the casts here treat both addresses as one. The node is not owned, and is null before
// NewAccessible sets it and after Orphan.
struct Instance {
  AtkObject parent;
  Node* node;
};

// Adds nothing to ATK's class, but Register needs a class size at least as large as the parent's.
struct Class {
  AtkObjectClass parent;
};

Node* NodeOf(gpointer object) { return static_cast<Instance*>(object)->node; }

// The widget of a live node that shows one of FLTK's kind W, or none.
template <class W>
W* WidgetOf(gpointer object) {
  // Null covers three cases: an orphaned object, a node without a widget and a widget of another
  // kind, so callers need one check only.
  const Node* node = NodeOf(object);
  return node != nullptr ? dynamic_cast<W*>(node->widget) : nullptr;
}

// AtkObject: the tree and the states.

const gchar* GetName(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr ? node->name.c_str() : "";
}

// What the pointer resting on the widget would show.
const gchar* GetDescription(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node == nullptr || node->widget == nullptr || node->kind == Kind::kItem) return "";
  const char* tip = node->widget->tooltip();
  return tip != nullptr ? tip : "";
}

AtkObject* GetParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr && node->parent != nullptr ? node->parent->object : nullptr;
}

gint CountChildren(AtkObject* object) {
  const Node* node = NodeOf(object);
  return node != nullptr ? static_cast<gint>(node->children.size()) : 0;
}

// The caller receives a reference of its own and must release it. An index out of range gives
// null, as does an orphaned object.
AtkObject* RefChild(AtkObject* object, gint index) {
  const Node* node = NodeOf(object);
  if (node == nullptr || index < 0 || index >= static_cast<gint>(node->children.size()))
    return nullptr;
  return ATK_OBJECT(g_object_ref(node->children[static_cast<size_t>(index)]->object));
}

gint IndexInParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node == nullptr || node->parent == nullptr) return -1;
  // The index is found by searching the parent's list each time, so it stays right when siblings
  // are added or removed.
  const std::vector<Node*>& siblings = node->parent->children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == node) return static_cast<gint>(i);
  return -1;
}

AtkStateSet* RefStates(AtkObject* object) {
  const Node* node = NodeOf(object);
  // An orphaned object still has to return a state set; defunct tells the client to drop it.
  if (node == nullptr) {
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  return StatesOf(*node);
}

void AddRelation(AtkRelationSet* set, AtkRelationType type, const Node* other) {
  if (other == nullptr) return;
  AtkObject* targets[] = {other->object};
  AtkRelation* relation = atk_relation_new(targets, 1, type);
  atk_relation_set_add(set, relation);
  // The set holds its own reference to the relation, so the one from atk_relation_new is released
  // here or it would leak.
  g_object_unref(relation);
}

// A control is labelled by the text beside it, which is the label for it.
AtkRelationSet* RefRelations(AtkObject* object) {
  AtkRelationSet* set = atk_relation_set_new();
  if (const Node* node = NodeOf(object)) {
    AddRelation(set, ATK_RELATION_LABELLED_BY, node->labelled_by);
    AddRelation(set, ATK_RELATION_LABEL_FOR, node->label_for);
  }
  return set;
}

// Runs once, for the base type. Types made by Derived pass no class initialiser and inherit these
// entries, because GObject copies the parent's class structure into theirs.
void InitClass(gpointer klass, gpointer) {
  auto* atk = static_cast<AtkObjectClass*>(klass);
  atk->get_name = GetName;
  atk->get_description = GetDescription;
  atk->get_parent = GetParent;
  atk->get_n_children = CountChildren;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = IndexInParent;
  atk->ref_state_set = RefStates;
  atk->ref_relation_set = RefRelations;
}

// AtkComponent: where it stands, and the focus.

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h,
                AtkCoordType coordinates) {
  *x = *y = *w = *h = 0;
  const Node* node = NodeOf(component);
  if (node == nullptr || node->widget == nullptr) return;
  Fl_Widget& widget = *node->widget;
  // FLTK places a widget relative to its window, but a window's own x and y are not positions
  // inside itself, so a window counts as standing at 0, 0. A widget at x 20 in a window whose root
  // x is 100 gives 20 in window coordinates and 120 on the screen.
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

gboolean GrabFocus(AtkComponent* component) {
  Node* node = NodeOf(component);
  // take_focus returns nonzero only when the widget accepted the focus, so a refusal reaches the
  // client as false.
  return node != nullptr && node->widget != nullptr && node->widget->take_focus() != 0;
}

void InitComponent(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = GetExtents;
  component->grab_focus = GrabFocus;
}

// AtkText and AtkEditableText: an entry's text, counted in characters.

std::string TextOf(gpointer object) {
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  // The length is passed explicitly, so the copy does not stop at a null byte inside the value.
  return entry != nullptr ? std::string(entry->value(), static_cast<size_t>(entry->size())) : "";
}

// The byte where the character at `offset` starts (the end for one past the last, or -1).
long ByteAt(const std::string& text, gint offset) {
  const gint count = CharacterCount(text);
  // Every offset outside the text becomes the end, negative ones included. In "aéb", offset 2
  // gives byte 3, because é takes two bytes, while -1 and 9 both give byte 4.
  if (offset < 0 || offset > count) offset = count;
  return g_utf8_offset_to_pointer(text.c_str(), offset) - text.c_str();
}

// The bytes the characters from `start` up to `end` (-1: the end of the text) take.
std::pair<long, long> BytesBetween(const std::string& text, gint start, gint end) {
  // The pair is not put in order: a start behind the end yields a first byte greater than the
  // second, which callers that use the difference as a length must check.
  return {ByteAt(text, start), end < 0 ? static_cast<long>(text.size()) : ByteAt(text, end)};
}

gchar* GetText(AtkText* object, gint start, gint end) {
  const std::string text = TextOf(object);
  const auto [from, to] = BytesBetween(text, start, end);
  // The copy is allocated by GLib and belongs to the caller, who frees it with g_free. A reversed
  // range gives an empty string rather than a negative length.
  return g_strndup(text.c_str() + from, static_cast<gsize>(to > from ? to - from : 0));
}

gint CountCharacters(AtkText* object) { return CharacterCount(TextOf(object)); }

gint GetCaret(AtkText* object) {
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return 0;
  // FLTK's caret is a byte position, while ATK expects a count of characters: in "éa", a caret at
  // byte 2 is reported as 1.
  return static_cast<gint>(g_utf8_pointer_to_offset(entry->value(), entry->value() + entry->position()));
}

gboolean SetCaret(AtkText* object, gint offset) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return FALSE;
  // Setting the position with one argument moves the mark along with the caret, so a selection is
  // dropped.
  entry->position(static_cast<int>(ByteAt(TextOf(object), offset)));
  return TRUE;
}

gunichar GetCharacter(AtkText* object, gint offset) {
  const std::string text = TextOf(object);
  const long at = ByteAt(text, offset);
  // Zero stands for no character. It is returned at the end of the text and for any offset outside
  // it, since ByteAt turns those into the end.
  return at < static_cast<long>(text.size()) ? g_utf8_get_char(text.c_str() + at) : 0;
}

// The piece of the text a boundary kind marks out around an offset.
gchar* Piece(AtkText* object, gint offset, AtkTextBoundary boundary, Side side, gint* start,
             gint* end) {
  const std::string text = TextOf(object);
  // PieceOf works in characters, and its span is both reported through `start` and `end` and used
  // to cut the returned text, so the three always agree.
  const Span span = PieceOf(text, offset, boundary, side);
  *start = span.start;
  *end = span.end;
  return GetText(object, span.start, span.end);
}

gchar* TextAt(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return Piece(object, offset, boundary, Side::kAt, start, end);
}

gchar* TextBefore(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                  gint* end) {
  return Piece(object, offset, boundary, Side::kBefore, start, end);
}

gchar* TextAfter(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                 gint* end) {
  return Piece(object, offset, boundary, Side::kAfter, start, end);
}

// The entry has one selection at most: the characters between its caret and its mark.
Span SelectionOf(AtkText* object) {
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return {};
  const char* value = entry->value();
  const auto offset = [value](int byte) {
    return static_cast<gint>(g_utf8_pointer_to_offset(value, value + byte));
  };
  // The caret may stand on either side of the mark, so the smaller byte becomes the start. Both
  // calls need the same value pointer that the conversion counts from.
  const int from = std::min(entry->position(), ShownMark(*entry));
  const int to = std::max(entry->position(), ShownMark(*entry));
  return {offset(from), offset(to)};
}

gint CountSelections(AtkText* object) {
  const Span selected = SelectionOf(object);
  return selected.end > selected.start ? 1 : 0;
}

gchar* GetSelection(AtkText* object, gint index, gint* start, gint* end) {
  const Span selected = SelectionOf(object);
  *start = *end = 0;
  // Only index 0 can exist. The outputs were zeroed first, so a caller that ignores the null
  // result still reads an empty range.
  if (index != 0 || selected.end == selected.start) return nullptr;
  *start = selected.start;
  *end = selected.end;
  return GetText(object, selected.start, selected.end);
}

// The caret goes to the selection's end, as a selection made with Shift and the arrows.
gboolean SetSelection(AtkText* object, gint index, gint start, gint end) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (index != 0 || entry == nullptr) return FALSE;
  const std::string text = TextOf(object);
  const auto [from, to] = BytesBetween(text, start, end);
  // The first argument is the caret, the second the mark. Selecting characters 1 to 3 of "aéb"
  // puts the caret at byte 4 and the mark at byte 1.
  entry->position(static_cast<int>(to), static_cast<int>(from));
  return TRUE;
}

gboolean AddSelection(AtkText* object, gint start, gint end) {
  // Since the entry holds a single selection, adding one fails while another exists; replacing it
  // is the job of SetSelection.
  return CountSelections(object) == 0 && SetSelection(object, 0, start, end);
}

gboolean RemoveSelection(AtkText* object, gint index) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (index != 0 || entry == nullptr || CountSelections(object) == 0) return FALSE;
  // Giving the caret its own position looks idle, but it pulls the mark onto the caret, which ends
  // the selection without moving the caret.
  entry->position(entry->position());
  return TRUE;
}

// FLTK keeps how far an entry's text is scrolled to itself.
struct ScrollOf : Fl_Input_ {
  using Fl_Input_::xscroll;
};

// The box one character takes, in the entry's window; FLTK starts the text one pixel
// inside the box's inner edge, moved left by its scroll.
Span Columns(const Fl_Input_& entry, long from, long to) {
  // fl_width measures in the current font, so the entry's font has to be chosen first.
  // RangeExtents also relies on this choice for its later call to fl_height.
  fl_font(entry.textfont(), entry.textsize());
  // xscroll is protected. Naming it through ScrollOf yields a pointer to a member of Fl_Input_
  // itself, which can be called on any entry without casting it to ScrollOf.
  int (Fl_Input_::*const scroll)() const = &ScrollOf::xscroll;
  const int left = entry.x() + Fl::box_dx(entry.box()) + 1 - (entry.*scroll)();
  // Both edges are measured from the start of the text, not character by character, so rounding
  // errors do not add up and neighbouring boxes share an edge. Widths of 12.4 and 18.6 become
  // columns 12 and 19.
  const double before = fl_width(entry.value(), static_cast<int>(from));
  const double upto = fl_width(entry.value(), static_cast<int>(to));
  return {left + static_cast<gint>(before + 0.5), left + static_cast<gint>(upto + 0.5)};
}

// Window coordinates from the entry's window's, or the screen's.
void Place(const Fl_Widget& widget, AtkCoordType coordinates, gint* x, gint* y) {
  const Fl_Window* window = widget.window();
  if (window == nullptr) return;
  if (coordinates == ATK_XY_SCREEN) {
    *x += window->x_root();
    *y += window->y_root();
  }
}

void RangeExtents(AtkText* object, gint start, gint end, AtkCoordType coordinates, gint* x,
                  gint* y, gint* w, gint* h) {
  *x = *y = *w = *h = 0;
  const Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  if (entry == nullptr) return;
  const std::string text = TextOf(object);
  const auto [from, to] = BytesBetween(text, start, end);
  // Must come before the call to fl_height below, because Columns selects the font that call
  // measures.
  const Span columns = Columns(*entry, from, to);
  const int top = entry->y() + Fl::box_dy(entry->box());
  const int inner = entry->h() - Fl::box_dh(entry->box());
  // The line is never taller than the box's inner height, and it is centred in it: an inner height
  // of 19 and a line of 13 leave an offset of 3.
  const int line = std::min(inner, fl_height());
  *x = columns.start;
  *w = columns.end - columns.start;
  *y = top + (inner - line) / 2;
  *h = line;
  Place(*entry, coordinates, x, y);
}

void CharacterExtents(AtkText* object, gint offset, gint* x, gint* y, gint* w, gint* h,
                      AtkCoordType coordinates) {
  // One character is the range up to the next offset, so its width is the distance between two
  // rounded columns.
  RangeExtents(object, offset, offset + 1, coordinates, x, y, w, h);
}

void GetRangeExtents(AtkText* object, gint start, gint end, AtkCoordType coordinates,
                     AtkTextRectangle* box) {
  RangeExtents(object, start, end, coordinates, &box->x, &box->y, &box->width, &box->height);
}

// The character whose box holds the point, or -1.
gint OffsetAtPoint(AtkText* object, gint x, gint y, AtkCoordType coordinates) {
  const gint count = CountCharacters(object);
  for (gint i = 0; i < count; ++i) {
    gint cx = 0, cy = 0, cw = 0, ch = 0;
    CharacterExtents(object, i, &cx, &cy, &cw, &ch, coordinates);
    // The right and bottom edges are excluded, so a point on the border of two characters belongs
    // to the later one. Points in the padding or beyond the text match none.
    if (x >= cx && x < cx + cw && y >= cy && y < cy + ch) return i;
  }
  return -1;
}

// The whole text is reported as one run, and the null set says that it has no attributes of its
// own.
AtkAttributeSet* RunAttributes(AtkText* object, gint, gint* start, gint* end) {
  *start = 0;
  *end = CountCharacters(object);
  return nullptr;
}

void InitText(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_text_at_offset = TextAt;
  text->get_text_before_offset = TextBefore;
  text->get_text_after_offset = TextAfter;
  text->get_character_count = CountCharacters;
  text->get_caret_offset = GetCaret;
  text->set_caret_offset = SetCaret;
  text->get_character_at_offset = GetCharacter;
  text->get_n_selections = CountSelections;
  text->get_selection = GetSelection;
  text->add_selection = AddSelection;
  text->remove_selection = RemoveSelection;
  text->set_selection = SetSelection;
  text->get_character_extents = CharacterExtents;
  text->get_range_extents = GetRangeExtents;
  text->get_offset_at_point = OffsetAtPoint;
  text->get_run_attributes = RunAttributes;
}

// A new text reaches the model as typing would: the entry's own callback reports it.
void Replace(gpointer object, const std::string& text) {
  Fl_Input_* entry = WidgetOf<Fl_Input_>(object);
  // A read-only entry is left alone here, which covers all three editing functions because they
  // all end in Replace.
  if (entry == nullptr || entry->readonly() != 0) return;
  // Setting the value does not run the callback by itself, so the next line is what tells the
  // model. The value has to be in place by then.
  entry->value(text.data(), static_cast<int>(text.size()));
  entry->do_callback();
}

void SetContents(AtkEditableText* object, const gchar* text) {
  Replace(object, text != nullptr ? text : "");
}

void InsertText(AtkEditableText* object, const gchar* inserted, gint length, gint* position) {
  std::string text = TextOf(object);
  // `position` counts characters and `length` counts bytes, with a negative length meaning a
  // null-terminated string. Inserting "é" at 1 in "ab" goes in at byte 1, gives "aéb" and moves
  // the position to 2.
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
  // An empty or reversed range erases nothing; without the test, the negative difference would
  // become a huge count and cut off the rest of the text.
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

// A menu runs a loop of its own until it is closed: it is opened once the bridge has
// answered the request, from FLTK's loop.
void OpenLater(void* tracker) {
  // Takes over the tracker allocated by DoAction and frees it on return. The tracker's widget is
  // null if the widget was deleted while the timeout waited, and the cast then gives null too.
  std::unique_ptr<Fl_Widget_Tracker> alive(static_cast<Fl_Widget_Tracker*>(tracker));
  if (auto* popup = dynamic_cast<MenuPopup*>(alive->widget())) popup->OpenMenu();
}

void ShowLater(void* tracker) {
  std::unique_ptr<Fl_Widget_Tracker> alive(static_cast<Fl_Widget_Tracker*>(tracker));
  Fl_Widget* page = alive->widget();
  // The parent is looked up again here, since the page may have been deleted or moved after the
  // request.
  auto* tabs = page != nullptr ? dynamic_cast<Fl_Tabs*>(page->parent()) : nullptr;
  if (tabs == nullptr) return;
  // Showing the page hands the focus to its first field; a click leaves it on the row.
  const bool row_focused = Fl::focus() == tabs;
  tabs->value(page);
  if (row_focused) Fl::focus(tabs);
  // Changing the value from code does not run the tab row's callback, so it is called here, after
  // the page and the focus are settled.
  tabs->do_callback();
}

gboolean DoAction(AtkAction* object, gint index) {
  Node* node = NodeOf(object);
  // active_r also looks at the widget's parents, so a control inside a deactivated group refuses
  // the action.
  if (index != 0 || node == nullptr || node->widget == nullptr || node->widget->active_r() == 0)
    return FALSE;
  Fl_Widget& widget = *node->widget;
  if (node->kind == Kind::kComboBox) {
    // A timeout of zero runs from FLTK's loop after this function has returned. The tracker passes
    // to OpenLater, and true therefore means the request was accepted, not that the menu is open.
    Fl::add_timeout(0.0, OpenLater, new Fl_Widget_Tracker(&widget));
    return TRUE;
  }
  if (node->kind == Kind::kPageTab) {
    auto* tabs = dynamic_cast<Fl_Tabs*>(widget.parent());
    if (tabs == nullptr) return FALSE;
    // As a click on the tab: the tab row takes the focus as the button goes down, and the
    // page is shown as it comes up, once the window has heard where the focus went.
    if (tabs->visible_focus() != 0) Fl::focus(tabs);
    Fl::add_timeout(0.0, ShowLater, new Fl_Widget_Tracker(&widget));
    return TRUE;
  }
  if (node->kind == Kind::kCheckBox) {
    auto& box = dynamic_cast<Fl_Button&>(widget);
    // A click changes the value before the callback runs, so the box is flipped first. The
    // reference cast above throws for a node of this kind whose widget is not an Fl_Button.
    box.value(box.value() == 0 ? 1 : 0);
  }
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
    case Kind::kComboBox:
      return "press";
    default:
      return "click";
  }
}

void InitAction(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = DoAction;
  action->get_n_actions = CountActions;
  action->get_name = ActionName;
  action->get_localized_name = ActionName;
}

// AtkSelection: the marked item of a combo box, the selected tab of the tab row. Picking
// one is what the user's choice does.

// A combo box's choices are the items of its menu; the tab row's, its tabs.
const std::vector<Node*>* ChoicesOf(gpointer object) {
  const Node* node = NodeOf(object);
  if (node == nullptr) return nullptr;
  if (node->kind == Kind::kComboBox)
    return node->children.empty() ? nullptr : &node->children.front()->children;
  return &node->children;
}

// Asks each choice for its current state and takes the first selected one; -1 means that nothing
// is selected or there are no choices.
gint SelectedIndex(gpointer object) {
  const std::vector<Node*>* choices = ChoicesOf(object);
  if (choices == nullptr) return -1;
  for (size_t i = 0; i < choices->size(); ++i)
    if (Look(*(*choices)[i]).selected) return static_cast<gint>(i);
  return -1;
}

gboolean Select(AtkSelection* object, gint index) {
  Node* node = NodeOf(object);
  const std::vector<Node*>* choices = ChoicesOf(object);
  if (choices == nullptr || index < 0 || index >= static_cast<gint>(choices->size()))
    return FALSE;
  if (node->kind == Kind::kPageTabList)
    return DoAction(ATK_ACTION((*choices)[static_cast<size_t>(index)]->object), 0);
  auto* popup = dynamic_cast<Fl_Menu_Button*>(node->widget);
  if (popup == nullptr || popup->active_r() == 0) return FALSE;
  // The same index serves the item nodes and FLTK's menu array, so both must keep the same order
  // with nothing left out. picked stores the choice and runs the callback, as a user's pick does.
  popup->picked(&popup->menu()[index]);
  return TRUE;
}

AtkObject* RefSelection(AtkSelection* object, gint index) {
  const gint selected = SelectedIndex(object);
  if (index != 0 || selected < 0) return nullptr;
  // ChoicesOf cannot be null here, because a selected index of 0 or more was found in its list.
  // The returned reference belongs to the caller.
  return ATK_OBJECT(g_object_ref((*ChoicesOf(object))[static_cast<size_t>(selected)]->object));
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
  const GTypeInfo info{sizeof(Class), nullptr, nullptr, init_class, nullptr, nullptr,
                       sizeof(Instance), 0, nullptr, nullptr};
  const GType type = g_type_register_static(parent, name, &info, GTypeFlags{});
  for (const auto& [iface, init] : ifaces) {
    const GInterfaceInfo implementation{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &implementation);
  }
  return type;
}

GType Base() {
  static const GType type = Register(ATK_TYPE_OBJECT, "KitAccessible", InitClass,
                                     {{ATK_TYPE_COMPONENT, InitComponent}});
  return type;
}

GType Derived(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> ifaces) {
  // The null class initialiser leaves the tree and state functions as inherited from Base, along
  // with its AtkComponent interface; only the extra interfaces differ.
  return Register(Base(), name, nullptr, ifaces);
}

GType TypeFor(Kind kind) {
  // All the types are registered on the first call, whatever kind it asks for. AtkWindow consists
  // of signals without functions, so it needs no initialiser.
  static const GType window = Derived("KitAccessibleWindow", {{ATK_TYPE_WINDOW, nullptr}});
  static const GType entry = Derived(
      "KitAccessibleEntry", {{ATK_TYPE_TEXT, InitText}, {ATK_TYPE_EDITABLE_TEXT, InitEditableText}});
  static const GType button = Derived("KitAccessibleButton", {{ATK_TYPE_ACTION, InitAction}});
  static const GType choice = Derived("KitAccessibleChoice", {{ATK_TYPE_SELECTION, InitSelection}});
  static const GType combo = Derived(
      "KitAccessibleCombo", {{ATK_TYPE_SELECTION, InitSelection}, {ATK_TYPE_ACTION, InitAction}});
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
      return combo;
    case Kind::kPageTabList:
      return choice;
    default:
      // Panels, menus, items, labels and the application get the base type: they have a place in
      // the tree and extents, but no action, text or selection.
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
    case Kind::kMenu: return ATK_ROLE_MENU;
    case Kind::kItem: return ATK_ROLE_MENU_ITEM;
    case Kind::kLabel: return ATK_ROLE_LABEL;
  }
  // Reached only by a value outside the listed kinds. The switch has no default, so a compiler
  // that checks enumerations can report a kind added without a role.
  return ATK_ROLE_UNKNOWN;
}

}  // namespace

// The caller owns the one reference returned. The node is stored as a plain pointer, so it must
// outlive the object or be detached with Orphan before it is destroyed.
AtkObject* NewAccessible(Node& node) {
  auto* object = static_cast<AtkObject*>(g_object_new(TypeFor(node.kind), nullptr));
  static_cast<Instance*>(static_cast<void*>(object))->node = &node;
  atk_object_set_role(object, RoleOf(node.kind));
  return object;
}

// Does not release the object: clients may hold references to it, and their later calls find a
// null node instead of a dangling one.
void Orphan(AtkObject* object) { static_cast<Instance*>(static_cast<void*>(object))->node = nullptr; }

}  // namespace kit::fltk::a11y
