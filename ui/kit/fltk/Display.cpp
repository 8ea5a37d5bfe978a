/*
 * Opens the X connection itself and gives it to FLTK, so a failure returns to the caller.
 */
#include "Display.h"

#include <errno.h>

#include <cstdio>

#include <FL/x.H>

#include "WindowIcon.h"

namespace kit::fltk {

bool OpenDisplay() {
  if (fl_display != nullptr) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the X display; is DISPLAY set?\n",
                 program_invocation_short_name);
    return false;
  }
  // Sets fl_display, so later calls stop at the first check.
  fl_open_display(display);
  UseProgramIcon();
  return true;
}

}  // namespace kit::fltk
