#pragma once
// Realises a window's view tree as widgets: each view becomes the FLTK widget of its kind
// at its frame converted to window coordinates, bound to the window.
#include <FL/Enumerations.H>

#include "../Window.h"
#include "Box.h"

class BTabView;
class BView;
class Fl_Group;

namespace kit::fltk {

class KitWindow;

class TreeBuilder {
 public:
  explicit TreeBuilder(KitWindow& window);
  // Realises every top-level view of the model and its descendants.
  void Build(const BWindow& model);

 private:
  // `x`, `y`: where the origin of the view's parent lies in the window; `background`: the
  // colour the view stands on.
  void Realise(BView& view, int x, int y, Fl_Color background);
  void RealiseChildren(BView& view, Fl_Group& into, int x, int y, Fl_Color background);
  void RealiseTabs(BTabView& tabs, Box box, Fl_Color background);

  KitWindow& window_;
};

}  // namespace kit::fltk
