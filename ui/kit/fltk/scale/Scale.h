#pragma once
// How many pixels one unit of the layer takes on this desktop. The model keeps every frame
// in units; only the realisation turns them into pixels, and only through Pixel, so that
// edges that coincide in units coincide on the screen.
#include <algorithm>
#include <cmath>

namespace kit::fltk {

class Scale {
 public:
  static constexpr double kSmallest = 1.0;
  static constexpr double kLargest = 4.0;

  // Clamped to kSmallest..kLargest.
  explicit Scale(double factor = 1.0) : factor_(std::clamp(factor, kSmallest, kLargest)) {}

  double Factor() const { return factor_; }

  // The pixel edge of a coordinate in units, rounded half up. A frame's right and bottom
  // edges go through here in their exclusive form (right + 1), so a width is the
  // difference of two rounded edges, never a rounded product of its own.
  int Pixel(double units) const { return static_cast<int>(std::floor(units * factor_ + 0.5)); }

  // A length that stands on its own (a font size, a margin): at least one pixel.
  int Length(double units) const { return std::max(1, Pixel(units)); }

  bool operator==(const Scale&) const = default;

 private:
  double factor_;
};

}  // namespace kit::fltk
