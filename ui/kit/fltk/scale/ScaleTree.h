#pragma once
// Scales a tree of FLTK widgets that was built at scale 1, such as one of FLTK's own
// dialogs: every edge (rounded once, as the editor's own frames are), every text size and
// the icons of file lists. A window keeps its place on the screen.
#include "ui/kit/fltk/scale/Scale.h"

class Fl_Widget;

namespace kit::fltk {

void ScaleTree(Fl_Widget& root, Scale scale);

}  // namespace kit::fltk
