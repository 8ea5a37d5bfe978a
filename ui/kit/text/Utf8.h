#pragma once
// The characters of a UTF-8 text and the terminal cells each takes. A byte that does not
// start a valid sequence counts as one character one cell wide, so that any value can be
// shown and edited without losing a byte.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kit::text {

struct Glyph {
  size_t offset = 0;  // in bytes
  size_t length = 0;  // in bytes
  int width = 1;      // in cells: 0 for a combining mark, 2 for a wide character
  bool valid = true;  // false for a byte that is not valid UTF-8
};

std::vector<Glyph> Glyphs(std::string_view text);
int CellWidth(std::string_view text);

}  // namespace kit::text
