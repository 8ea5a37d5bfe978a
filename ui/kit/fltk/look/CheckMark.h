#pragma once
// The mark of a check box, drawn at the desktop's scale. FLTK draws its tick three pixels
// thick whatever the box's size, a blob in a box ten pixels wide; this box type draws the
// sunken box and a tick whose strokes are a unit wide, inside it.
#include <FL/Enumerations.H>

class Fl_Button;

namespace kit::fltk {

// Gives the check button the box type that draws the scaled mark. FLTK hands the box
// drawer the button's selection colour when it is ticked and its colour when not; the
// drawer tells the two apart by those colours, which this sets.
void UseScaledCheckMark(Fl_Button& button);

}  // namespace kit::fltk
