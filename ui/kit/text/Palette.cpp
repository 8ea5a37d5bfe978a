/*
 * Finds a palette index by exhaustive search: NearestColor computes each candidate's RGB value
 * with ColorAt and keeps the one at the smallest Distance, with no state between calls.
 */
#include "ui/kit/text/Palette.h"

#include <algorithm>
#include <array>

namespace kit::text {
namespace {

struct Rgb {
  int r, g, b;
};

constexpr std::array<Rgb, 16> kBasic{{{0, 0, 0},       {205, 0, 0},     {0, 205, 0},
                                      {205, 205, 0},   {0, 0, 238},     {205, 0, 205},
                                      {0, 205, 205},   {229, 229, 229}, {127, 127, 127},
                                      {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                      {92, 92, 255},   {255, 0, 255},   {0, 255, 255},
                                      {255, 255, 255}}};
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// The colour of an index of the 256-colour palette: 16 basic, a 6x6x6 cube, 24 greys.
Rgb ColorAt(int index) {
  if (index < 16) return kBasic[static_cast<size_t>(index)];
  if (index < 232) {
    // Red is the most significant base-6 digit: index 110 gives 94, digits 2, 3, 4, so {135, 175,
    // 215}.
    const int cube = index - 16;
    return {kCubeLevels[static_cast<size_t>(cube / 36)],
            kCubeLevels[static_cast<size_t>(cube / 6 % 6)],
            kCubeLevels[static_cast<size_t>(cube % 6)]};
  }
  const int grey = 8 + 10 * (index - 232);
  return {grey, grey, grey};
}

// Squared, without the root, since only the order of distances matters.
int Distance(Rgb a, rgb_color b) {
  const int dr = a.r - b.red;
  const int dg = a.g - b.green;
  const int db = a.b - b.blue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

int NearestColor(rgb_color color, int colors) {
  // Zero or negative counts leave only index 0; the upper bound keeps ColorAt within its grey
  // ramp.
  const int count = std::clamp(colors, 1, 256);
  int best = 0;
  // Ties keep the lower index: {255, 0, 0} gives 9, not 196.
  for (int i = 1; i < count; ++i)
    if (Distance(ColorAt(i), color) < Distance(ColorAt(best), color)) best = i;
  return best;
}

}  // namespace kit::text
