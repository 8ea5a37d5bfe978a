#pragma once
// How the realised widgets look: one font and one size for every text, both at the
// desktop's scale, and colours and alignments translated from the layer's values.
#include <FL/Enumerations.H>

#include "ui/kit/GraphicsDefs.h"
#include "ui/kit/InterfaceDefs.h"

class Fl_Input_;
class Fl_Widget;

namespace kit::fltk {

// The text size in units: small enough for an entry's frame in a row 21 units high, and
// for a label such as "Drive A dev/image path" in a divider of 125.
inline constexpr double kFontUnits = 10;

// The face of every text, named so that fontconfig finds the same one on every desktop
// (with Latin, Greek and Cyrillic) instead of whatever the generic sans resolves to.
inline constexpr const char* kFontFamily = "DejaVu Sans";
// Registers kFontFamily with FLTK on first use.
Fl_Font Font();
// kFontUnits in pixels at the desktop's scale.
Fl_Fontsize FontSize();

Fl_Color ColorOf(rgb_color color);  // alpha is ignored
// A label drawn inside its widget's box, placed as the layer's alignment says.
Fl_Align LabelAlign(alignment where);
// Sets the literal label type and the common font and size.
void Style(Fl_Widget& widget);
// The same for the text an entry holds.
void StyleText(Fl_Input_& entry);
// A control that is not navigable never takes the focus through Tab or Shift-Tab. Groups
// keep FLTK's default: Tab must be able to enter them to reach their children.
void SetNavigable(Fl_Widget& widget, bool navigable);

}  // namespace kit::fltk
