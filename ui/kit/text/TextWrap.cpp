#include "TextWrap.h"

#include "Utf8.h"

namespace kit::text {
namespace {

// Appends the paragraph's lines; spaces where it breaks are dropped.
void WrapParagraph(std::string_view paragraph, int width, std::vector<std::string>& lines) {
  std::string line;
  int line_cells = 0;
  std::string word;
  int word_cells = 0;
  auto flush_word = [&] {
    if (word.empty()) return;
    const int needed = line.empty() ? word_cells : line_cells + 1 + word_cells;
    if (needed <= width) {
      if (!line.empty()) line += ' ';
      line += word;
      line_cells = needed;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      line_cells = 0;
      // A word wider than a line fills whole lines, broken at any character.
      for (const Glyph& glyph : Glyphs(word)) {
        if (line_cells + glyph.width > width && !line.empty()) {
          lines.push_back(line);
          line.clear();
          line_cells = 0;
        }
        line += word.substr(glyph.offset, glyph.length);
        line_cells += glyph.width;
      }
    }
    word.clear();
    word_cells = 0;
  };
  for (const Glyph& glyph : Glyphs(paragraph)) {
    const char first = paragraph[glyph.offset];
    if (first == ' ') {
      flush_word();
      continue;
    }
    word += paragraph.substr(glyph.offset, glyph.length);
    word_cells += glyph.width;
  }
  flush_word();
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> Wrap(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) width = 1;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), width,
                  lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace kit::text
