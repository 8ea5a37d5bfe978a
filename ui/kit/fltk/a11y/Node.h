#pragma once
// One thing a screen reader sees in the editor's windows, read from the FLTK widget that
// shows it: a window, a panel, the tab row and its tabs, an entry, a check box, a button, a
// pop-up menu and its items, a text. The tree of nodes is kept by Tree; each node has one
// accessible object (Accessible.h) that ATK and the bridge ask about it.
#include <string>
#include <vector>

#include <atk/atk.h>

class Fl_Input_;
class Fl_Widget;
class Fl_Window;

namespace kit::fltk::a11y {

enum class Kind {
  kApplication,  // the root: every shown window is a child
  kFrame,        // one of the editor's windows
  kAlert,        // a modal alert
  kDialog,       // any other window (the file dialog)
  kPanel,
  kPageTabList,
  kPageTab,
  kEntry,
  kCheckBox,
  kPushButton,
  kComboBox,
  kMenu,  // of a combo box, shown while it is open; or a context menu while it is open
  kItem,  // of a menu
  kLabel,
};

// What the last look at a node saw, to announce what changed since.
struct Seen {
  bool focused = false;
  bool active = false;  // a window: it has the keyboard
  bool checked = false;
  bool selected = false;
  bool showing = false;
  std::string text;
  int caret = 0;  // an entry's, and the other end of its selection: bytes of the text
  int mark = 0;
};

struct Node {
  Kind kind = Kind::kPanel;
  Fl_Widget* widget = nullptr;  // none for the application; valid while the node lives
  int item = -1;                // an item: its index in its combo box's menu
  std::string name;
  Node* parent = nullptr;
  std::vector<Node*> children;
  // A control and the text beside it that names it, in this walk.
  Node* labelled_by = nullptr;
  Node* label_for = nullptr;
  AtkObject* object = nullptr;  // holds one reference while the node lives
  Seen seen;
  bool seen_before = false;  // by a walk before this one
  bool reached = false;  // by the walk in progress
};

// The window that has the keyboard, as the X server last told: none, or one of FLTK's.
void NoteKeyboardWindow(const Fl_Window* window);
// Whether a menu field's menu or a context menu that belongs to the widget is open.
bool MenuOpenFor(const Fl_Widget* widget);
// A window's node: the editor's, an alert or another one.
bool IsWindow(Kind kind);
// The other end of an entry's selection as it is drawn: FLTK draws none in an entry that
// neither has the focus nor holds the selection, and keeps it for when it comes back.
int ShownMark(const Fl_Input_& entry);
// What the node's widget shows now.
Seen Look(const Node& node);
// The states the node has now, for ATK.
AtkStateSet* StatesOf(const Node& node);

}  // namespace kit::fltk::a11y
