#include "ui/kit/fltk/look/WrapText.h"

#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <vector>

#include "ui/kit/Wrap.h"

namespace kit::fltk {
namespace {

// The width of a text in the current font. The font library measures in 16-bit figures,
// which a text some thousands of pixels wide (a long path) overflows: it is measured in
// pieces of whole characters.
double Width(std::string_view text) {
  constexpr size_t kPiece = 256;
  double width = 0;
  while (!text.empty()) {
    size_t end = std::min(kPiece, text.size());
    if (end < text.size())
      end = static_cast<size_t>(fl_utf8fwd(text.data() + end, text.data(),
                                           text.data() + text.size()) - text.data());
    width += fl_width(text.data(), static_cast<int>(end));
    text.remove_prefix(end);
  }
  return width;
}

}  // namespace

// Measured in the current font; a character is a UTF-8 sequence.
std::string WrapText(std::string_view text, int width) {
  const TextMeasure measure{
      [](std::string_view part) { return Width(part); },
      [](std::string_view part, size_t at) {
        const char* next = fl_utf8fwd(part.data() + at + 1, part.data(), part.data() + part.size());
        return static_cast<size_t>(next - part.data());
      }};
  const std::vector<std::string> lines = Wrap(text, width, measure);
  std::string out = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) out.append("\n").append(lines[i]);
  return out;
}

}  // namespace kit::fltk
