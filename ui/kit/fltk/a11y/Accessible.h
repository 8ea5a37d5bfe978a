#pragma once
// The accessible objects ATK hands to the bridge, one for each node of the tree: a GObject
// of the kind of AtkObject the node's kind needs (with the text interfaces for an entry,
// an action for a button, a box or a tab, a selection for a combo box or the tab row). It
// answers from the node, and so from the widget, at the moment it is asked; once its node
// is gone it answers as a defunct object.
#include <atk/atk.h>

namespace kit::fltk::a11y {

struct Node;

// A new object standing for the node; the caller holds its one reference.
AtkObject* NewAccessible(Node& node);
// The object stands for nothing from now on.
void Orphan(AtkObject* object);

}  // namespace kit::fltk::a11y
