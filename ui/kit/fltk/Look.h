#pragma once
// How the realised widgets look: one font size for every text, colours and alignments
// translated from the layer's values.
#include <FL/Enumerations.H>

#include "../GraphicsDefs.h"
#include "../InterfaceDefs.h"

class Fl_Widget;

namespace kit::fltk {

// Small enough for an entry's frame in a row 21 pixels high, and for a label such as
// "Drive A dev/image path" in a divider of 125.
inline constexpr Fl_Fontsize kFontSize = 10;

Fl_Color ColorOf(rgb_color color);  // alpha is ignored
// A label drawn inside its widget's box, placed as the layer's alignment says.
Fl_Align LabelAlign(alignment where);
// Sets the literal label type and the common font size.
void Style(Fl_Widget& widget);
// A control that is not navigable never takes the focus through Tab or Shift-Tab. Groups
// keep FLTK's default: Tab must be able to enter them to reach their children.
void SetNavigable(Fl_Widget& widget, bool navigable);

}  // namespace kit::fltk
