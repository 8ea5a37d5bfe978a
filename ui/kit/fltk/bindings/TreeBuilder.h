#pragma once
// Realises a window's view tree as widgets: each view becomes the FLTK widget of its kind
// at its frame converted to window coordinates, bound to the window.
#include <FL/Enumerations.H>

#include "ui/kit/Window.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/scale/Scale.h"

class BTabView;
class BView;
class Fl_Group;

namespace kit::fltk {

class KitWindow;

class TreeBuilder {
 public:
  TreeBuilder(KitWindow& window, Scale scale);
  // Realises every top-level view of the model and its descendants.
  void Build(const BWindow& model);

 private:
  // `origin`: where the origin of the view's parent lies in the window, in units;
  // `background`: the colour the view stands on.
  void Realise(BView& view, BPoint origin, Fl_Color background);
  void RealiseChildren(BView& view, Fl_Group& into, BPoint origin, Fl_Color background);
  void RealiseTabs(BTabView& tabs, Box box, Fl_Color background);

  KitWindow& window_;
  Scale scale_;
};

}  // namespace kit::fltk
