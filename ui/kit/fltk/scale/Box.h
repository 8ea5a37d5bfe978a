#pragma once
// A widget's place: in pixels of the window for FLTK, and in the layer's units (window
// coordinates) for anything placed inside it, such as a divider. The layer's rectangles
// have inclusive edges, so a frame from 0 to 480 covers 481 units.
#include <algorithm>

#include "ui/kit/Rect.h"
#include "ui/kit/fltk/scale/Scale.h"

namespace kit::fltk {

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  BRect units;
  Scale scale;

  // The frame, given relative to an origin at `origin` (in units, window coordinates).
  // Each edge is scaled from its place in the window and rounded once, so neighbouring
  // frames and a frame and its children meet at the same pixel whatever the scale.
  static Box Of(BRect frame, BPoint origin, Scale scale) {
    frame.OffsetBy(origin.x, origin.y);
    const int left = scale.Pixel(frame.left);
    const int top = scale.Pixel(frame.top);
    return {left, top, scale.Pixel(frame.right + 1) - left, scale.Pixel(frame.bottom + 1) - top,
            frame, scale};
  }

  // Pixels from the left edge to the line `offset` units right of it, within the box.
  int Divide(float offset) const {
    return std::clamp(scale.Pixel(units.left + offset) - x, 0, std::max(w, 0));
  }

  // The part left of `width` pixels and the part right of it.
  Box Left(int width) const { return {x, y, width, h, units, scale}; }
  Box RightOf(int width) const { return {x + width, y, w - width, h, units, scale}; }
};

}  // namespace kit::fltk
