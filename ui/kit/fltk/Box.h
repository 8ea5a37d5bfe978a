#pragma once
// A widget's place in window coordinates. The layer's rectangles have inclusive edges, so a
// frame from 0 to 480 covers 481 pixels.
#include <cmath>

#include "../Rect.h"

namespace kit::fltk {

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  // The frame, given in coordinates whose origin lies at (origin_x, origin_y) in the window.
  static Box Of(BRect frame, int origin_x, int origin_y) {
    const int left = static_cast<int>(std::lround(frame.left));
    const int top = static_cast<int>(std::lround(frame.top));
    return {origin_x + left, origin_y + top, static_cast<int>(std::lround(frame.right)) - left + 1,
            static_cast<int>(std::lround(frame.bottom)) - top + 1};
  }

  // The part left of `width` and the part right of it.
  Box Left(int width) const { return {x, y, width, h}; }
  Box RightOf(int width) const { return {x + width, y, w - width, h}; }
};

}  // namespace kit::fltk
