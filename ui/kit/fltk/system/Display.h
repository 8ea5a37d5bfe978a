#pragma once
// The connection to the X display, opened when the first window or alert is shown.
#include "ui/kit/fltk/scale/Scale.h"

namespace kit::fltk {

// True once FLTK has a display. Without one it prints a single line on standard error and
// returns false; FLTK's own opening would end the process instead.
bool OpenDisplay();
// The same without a word: true once FLTK has a display.
bool ProbeDisplay();

// The desktop's scale, from the environment and the resource string Xlib fetched when it
// opened the display (no round trip to the server). Each bad value costs one line on
// standard error. Call once the display is open.
Scale ScaleOfDesktop();
// The scale the resource Xft.dpi alone gives, quietly: what the desktop's own dialogs use.
Scale ScaleOfResources();

}  // namespace kit::fltk
