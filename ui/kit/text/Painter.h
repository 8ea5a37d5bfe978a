#pragma once
// Small drawing steps on the curses screen, in cells. Application thread only.
#include <string_view>

namespace kit::text {

// The text cut or padded with spaces to exactly `width` cells.
void Put(int row, int col, std::string_view text, int width, unsigned attributes);
// The text as it is, cut at the screen's right edge.
void Put(int row, int col, std::string_view text, unsigned attributes);
void Fill(int row, int col, int width, unsigned attributes);
// A frame of line characters; its inside is filled.
void Frame(int top, int left, int height, int width, unsigned attributes);
int ScreenRows();
int ScreenCols();

}  // namespace kit::text
