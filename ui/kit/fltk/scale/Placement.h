#pragma once
// Where a window goes on the screen, and at which scale. It asks for its own place (the
// model's frame, in screen coordinates) and keeps it where it fits there; where it does
// not, it is moved so that it lies wholly in the work area (what the window manager leaves
// free, else the screen); where even the whole area is too small at the desktop's scale,
// it takes the largest scale at which it fits, down to 1.
//
// A window manager adds a frame (title bar, borders) that the window cannot measure before
// it is shown; room for one is kept on every side that matters.
#include "ui/kit/Rect.h"
#include "ui/kit/fltk/scale/Scale.h"

namespace kit::fltk {

struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

struct Placement {
  Scale scale;
  int x = 0;
  int y = 0;
  bool scaled_down = false;  // the scale is below the desktop's, to fit the area
};

// Room for a window manager's frame, in pixels (frames do not follow the editor's scale).
constexpr int kFrameRoomWide = 10;
constexpr int kFrameRoomHigh = 40;

// `frame`: the window's frame in units, at the place it asks for.
Placement PlaceWindow(BRect frame, Scale desktop, Area area);

// The work area of the screen: _NET_WORKAREA where the window manager sets it, else the
// whole screen. Needs the display open.
Area WorkArea();

}  // namespace kit::fltk
