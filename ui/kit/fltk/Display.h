#pragma once
// The connection to the X display, opened when the first window or alert is shown.

namespace kit::fltk {

// True once FLTK has a display. Without one it prints a single line on standard error and
// returns false; FLTK's own opening would end the process instead.
bool OpenDisplay();

}  // namespace kit::fltk
