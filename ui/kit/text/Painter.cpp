#include "ui/kit/text/Painter.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "ui/kit/text/Utf8.h"

namespace kit::text {

namespace {

// The character as curses takes it, in wide characters that it converts to the locale's
// character set. One the locale cannot show (a CJK character in a Latin-1 terminal) and an
// invalid byte are drawn as question marks over the cells they take, so that nothing
// after them moves; the value itself keeps its bytes.
void AddGlyph(std::wstring& shown, std::string_view text, const Glyph& glyph) {
  const size_t start = shown.size();
  bool showable = glyph.valid;
  for (size_t at = glyph.offset; showable && at < glyph.offset + glyph.length;) {
    const auto [code, length] = Decode(text, at);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    showable = std::wcrtomb(bytes, static_cast<wchar_t>(code), &state) != static_cast<size_t>(-1);
    shown += static_cast<wchar_t>(code);
    at += length;
  }
  if (showable) return;
  shown.resize(start);
  shown.append(static_cast<size_t>(std::max(1, glyph.width)), L'?');
}

}  // namespace

void Put(int row, int col, std::string_view text, int width, unsigned attributes) {
  if (row < 0 || row >= LINES || width <= 0) return;
  int used = 0;
  size_t end = 0;
  for (const Glyph& glyph : Glyphs(text)) {
    if (used + glyph.width > width) break;
    used += glyph.width;
    end = glyph.offset + glyph.length;
  }
  std::string padded(text.substr(0, end));
  padded.append(static_cast<size_t>(width - used), ' ');
  Put(row, col, padded, attributes);
}

void Put(int row, int col, std::string_view text, unsigned attributes) {
  if (row < 0 || row >= LINES || col < 0 || col >= COLS) return;
  std::wstring shown;
  int used = 0;
  for (const Glyph& glyph : Glyphs(text)) {
    if (col + used + glyph.width > COLS) break;
    AddGlyph(shown, text, glyph);
    used += glyph.width;
  }
  attrset(static_cast<attr_t>(attributes));
  mvaddnwstr(row, col, shown.c_str(), static_cast<int>(shown.size()));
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
