#include "ui/kit/fltk/look/TooltipText.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>

#include "ui/kit/fltk/look/WrapText.h"

namespace kit::fltk {
namespace {

constexpr const char* kEllipsis = "\u2026";

// Where the first `count` lines of `text` end (at a line break), or npos when it has no
// more than that.
size_t EndOfLines(const std::string& text, int count) {
  size_t end = 0;
  for (int line = 0; line < count; ++line) {
    end = text.find('\n', line == 0 ? 0 : end + 1);
    if (end == std::string::npos) break;
  }
  return end;
}

// Drops the last whole UTF-8 character.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
    text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::string TooltipText(std::string_view text) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int width = std::max(1, std::min(Fl_Tooltip::wrap_width(),
                                         sw - 2 * Fl_Tooltip::margin_width()));
  fl_font(Fl_Tooltip::font(), Fl_Tooltip::size());
  const std::string wrapped = WrapText(text, width);
  const int room =
      std::max(1, (sh - 2 * Fl_Tooltip::margin_height()) / std::max(1, fl_height()));
  const size_t cut = EndOfLines(wrapped, room);
  if (cut == std::string::npos) return wrapped;
  // The last line kept makes room for the ellipsis.
  const size_t last_line = cut == 0 ? 0 : wrapped.rfind('\n', cut - 1) + 1;
  std::string kept = wrapped.substr(0, cut);
  while (kept.size() > last_line && fl_width((kept.substr(last_line) + kEllipsis).c_str()) > width)
    DropLastCharacter(kept);
  return kept + kEllipsis;
}

}  // namespace kit::fltk
