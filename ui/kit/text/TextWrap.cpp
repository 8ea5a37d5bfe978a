#include "ui/kit/text/TextWrap.h"

#include "ui/kit/Wrap.h"

#include "ui/kit/text/Utf8.h"

namespace kit::text {

// Measured in cells; a character is a cluster, as the terminal shows it.
std::vector<std::string> Wrap(std::string_view text, int width) {
  const TextMeasure measure{
      [](std::string_view part) { return static_cast<double>(CellWidth(part)); },
      [](std::string_view part, size_t at) { return at + GlyphAt(part, at).length; }};
  return kit::Wrap(text, width < 1 ? 1 : width, measure);
}

}  // namespace kit::text
