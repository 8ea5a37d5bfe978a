#pragma once
// The raised and sunken edges of buttons, entries, check marks, tabs, menus and alerts.
// FLTK draws them one pixel per ring whatever the scale; at a larger scale each ring is
// drawn as many pixels wide as one unit takes, so the widgets keep their look.

#include <FL/Enumerations.H>

namespace kit::fltk {

// Application thread: FLTK's standard raised and sunken box types draw with rings of
// `thickness` pixels from now on (1 restores FLTK's own drawing).
void UseBevelThickness(int thickness);

// The box of a text entry: the sunken box, with a margin of kEntryMarginUnits inside its
// left and right edges, where the caret before the first letter stands. Its insets follow
// UseBevelThickness.
inline constexpr int kEntryMarginUnits = 2;
Fl_Boxtype EntryBox();

}  // namespace kit::fltk
