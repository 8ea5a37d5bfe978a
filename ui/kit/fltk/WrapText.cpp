/*
 * Gives Wrap two measuring functions built on FLTK and joins the lines it returns with line feeds,
 * none after the last.
 */
#include "WrapText.h"

#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <vector>

#include <Wrap.h>

namespace kit::fltk {

// Measured in the current font; a character is a UTF-8 sequence.
std::string WrapText(std::string_view text, int width) {
  const TextMeasure measure{
      [](std::string_view part) { return fl_width(part.data(), static_cast<int>(part.size())); },
      [](std::string_view part, size_t at) {
        // Searching from one byte past `at` skips continuation bytes: in "éa", 0 leads to 2, not
        // 1.
        const char* next = fl_utf8fwd(part.data() + at + 1, part.data(), part.data() + part.size());
        return static_cast<size_t>(next - part.data());
      }};
  const std::vector<std::string> lines = Wrap(text, width, measure);
  std::string out = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) out.append("\n").append(lines[i]);
  return out;
}

}  // namespace kit::fltk
