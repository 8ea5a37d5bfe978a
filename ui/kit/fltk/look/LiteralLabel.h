#pragma once
// A label type that draws its text as it is: FLTK's own label type reads "@" as the start
// of a symbol and "&" as a shortcut marker, which would garble labels such as an e-mail
// address.
#include <FL/Enumerations.H>

namespace kit::fltk {

// Registers the label type on first use; safe before a display is open.
Fl_Labeltype LiteralLabel();
// The same for a tab, whose padding grows with its text.
Fl_Labeltype TabLabel();

}  // namespace kit::fltk
