/*
 * Coordinates that start at (0, 0) and compare exactly, without tolerance.
 */
#pragma once

class BPoint {
 public:
  float x = 0;
  float y = 0;
  constexpr BPoint() = default;
  constexpr BPoint(float px, float py) : x(px), y(py) {}
  bool operator==(const BPoint&) const = default;
};
