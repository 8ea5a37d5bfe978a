#pragma once
// Shift+F10 or the Menu key: the keyboard's way to the focused control's context menu.
#include <FL/Fl.H>

namespace kit::fltk {

inline bool IsContextMenuKey() {
  if (Fl::event_state(FL_CTRL | FL_ALT | FL_META) != 0) return false;
  return Fl::event_key() == FL_Menu ||
         (Fl::event_key() == FL_F + 10 && Fl::event_state(FL_SHIFT) != 0);
}

}  // namespace kit::fltk
