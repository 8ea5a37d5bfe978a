/*
 * A value type holding four edges, with arithmetic that moves, shrinks or compares them.
 */
#pragma once
// A rectangle with inclusive edges: one from 0 to 480 covers 481 pixels.
#include "ui/kit/Point.h"

class BRect {
 public:
  // The default edges describe an empty rectangle: from 0 to -1 inclusive is no pixels, and
  // Width() gives -1.
  float left = 0;
  float top = 0;
  float right = -1;
  float bottom = -1;

  constexpr BRect() = default;
  constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

  // The distance between the edges, one less than the pixels covered.
  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return bottom - top; }
  constexpr BPoint LeftTop() const { return {left, top}; }
  constexpr BPoint RightBottom() const { return {right, bottom}; }
  constexpr BPoint LeftBottom() const { return {left, bottom}; }

  constexpr void InsetBy(float dx, float dy) { left += dx; right -= dx; top += dy; bottom -= dy; }
  constexpr void OffsetBy(float dx, float dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void OffsetTo(float x, float y) { OffsetBy(x - left, y - top); }
  // Moves two edges only, so the size changes, unlike with OffsetTo.
  constexpr void SetLeftBottom(BPoint p) { left = p.x; bottom = p.y; }

  bool operator==(const BRect&) const = default;
};
