#pragma once
// The tree a screen reader walks, kept in step with the widgets: the application, each
// shown window, and in it what the user sees and works. Sync walks the windows' widgets,
// makes a node for each one that matters (a control's label is its node's name, not a node
// of its own), drops the nodes of widgets that are gone, and announces what changed since
// the last walk: windows and children that came and went, the focus, a window taking the
// keyboard, a box ticked, a text changed, an item marked, a page turned. Application
// thread; the widgets are read only here and in the objects' answers, which come after a
// Sync in the same turn of the loop.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ui/kit/fltk/a11y/Node.h"

class Fl_Group;
class Fl_Widget;
class Fl_Window;

namespace kit::fltk {
class KitWindow;
}

namespace kit::fltk::a11y {

class Tree {
 public:
  Tree();
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  AtkObject* Root() const;
  void Sync();
  // Every node but the root answers as defunct from now on: the widgets may be gone.
  void Forget();

 private:
  // The widget, an item's index or -1, and the kind: a widget deleted and another of
  // another kind made at its address is another node.
  using Key = std::tuple<const void*, int, Kind>;

  Node& Reach(Kind kind, Fl_Widget* widget, int item, Node& parent, std::string name);
  void WalkWindow(Fl_Window& window);
  void WalkChildren(Fl_Group& group, Node& parent, const KitWindow* kit);
  void WalkWidget(Fl_Widget& widget, Node& parent, const KitWindow* kit);
  // A control's node, after the node of the label beside it, if any, the two related.
  Node& ReachControl(Kind kind, Fl_Widget& widget, Node& parent, const KitWindow* kit);
  // The context menu open for the widget, if one is, as a menu below its node.
  void ReachContextMenu(Fl_Widget& owner, Node& node);
  void Announce(Node& node, const std::vector<Node*>& before);
  // Into the objects' answers only, until the walk's changes are announced.
  void Orphan(Node& node);

  Node root_;
  std::map<Key, std::unique_ptr<Node>> nodes_;
  std::map<const Node*, std::vector<Node*>> walked_;  // the children found by this walk
};

}  // namespace kit::fltk::a11y
