#pragma once
// What happens when the X server reports an error. The layer opens the display itself, so
// Xlib's defaults (print and exit) would stay in place: a request about a window that has
// just gone (the window manager's frame, a drag source) would end the editor and lose the
// user's edits.
namespace kit::fltk {

// Makes an X protocol error a warning, one line on standard error for each kind (error
// and request), after which the editor goes on; a lost connection ends the program with
// one line and status 1. Call before the display is opened, and again where another
// library (the desktop's dialog) put its own in their place.
void InstallXErrorHandlers();

}  // namespace kit::fltk
