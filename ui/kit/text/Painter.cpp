/*
 * Draws runs of cells into the curses screen without refreshing it, so the caller's next refresh
 * shows them. The padded Put builds a string of the exact width and hands it to the other Put,
 * which clips at the screen's right edge and writes it; Fill and Frame build on these. Attributes
 * are set before drawing and put back to normal afterwards.
 */
#include "Painter.h"

#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "Utf8.h"

namespace kit::text {

void Put(int row, int col, std::string_view text, int width, unsigned attributes) {
  if (row < 0 || row >= LINES || width <= 0) return;
  std::string shown;
  int used = 0;
  for (const Glyph& glyph : Glyphs(text)) {
    if (used + glyph.width > width) break;
    shown.append(glyph.valid ? text.substr(glyph.offset, glyph.length) : "?");
    used += glyph.width;
  }
  // When a two-cell character would cross the end it is left out and the free cell is padded: with
  // width 5 and 4 cells used, one space follows.
  shown.append(static_cast<size_t>(width - used), ' ');
  Put(row, col, shown, attributes);
}

void Put(int row, int col, std::string_view text, unsigned attributes) {
  if (row < 0 || row >= LINES || col < 0 || col >= COLS) return;
  std::string shown;
  int used = 0;
  for (const Glyph& glyph : Glyphs(text)) {
    if (col + used + glyph.width > COLS) break;
    shown.append(glyph.valid ? text.substr(glyph.offset, glyph.length) : "?");
    used += glyph.width;
  }
  attrset(static_cast<attr_t>(attributes));
  mvaddnstr(row, col, shown.c_str(), static_cast<int>(shown.size()));
  attrset(A_NORMAL);
}

void Fill(int row, int col, int width, unsigned attributes) {
  if (width > 0) Put(row, col, "", width, attributes);
}

void Frame(int top, int left, int height, int width, unsigned attributes) {
  if (height < 2 || width < 2) return;
  for (int row = top; row < top + height; ++row) Fill(row, left, width, attributes);
  // Fill leaves the attributes normal, so they are set again for the lines.
  attrset(static_cast<attr_t>(attributes));
  mvhline(top, left + 1, ACS_HLINE, width - 2);
  mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
  mvvline(top + 1, left, ACS_VLINE, height - 2);
  mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
  mvaddch(top, left, ACS_ULCORNER);
  mvaddch(top, left + width - 1, ACS_URCORNER);
  mvaddch(top + height - 1, left, ACS_LLCORNER);
  mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
  attrset(A_NORMAL);
}

int ScreenRows() { return LINES; }
int ScreenCols() { return COLS; }

}  // namespace kit::text
