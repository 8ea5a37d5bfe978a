#pragma once
// Breaks a text into lines no wider than a width, for an alert's text: at the text's own
// line breaks, at spaces, and inside a word (a long path) that a line cannot hold, between
// whole characters, so that nothing is cut at the edge. A space where a line breaks is
// dropped; other spaces stay as written. Each realisation measures in its own units
// (pixels in the window, cells in the terminal) and counts characters its own way.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct TextMeasure {
  // How wide `text` is.
  std::function<double(std::string_view text)> width;
  // The end of the character that starts at `at`, which is below the text's size.
  std::function<size_t(std::string_view text, size_t at)> character_end;
};

// The lines, without line breaks. A character wider than a line stands alone on one.
std::vector<std::string> Wrap(std::string_view text, double width, const TextMeasure& measure);

}  // namespace kit
