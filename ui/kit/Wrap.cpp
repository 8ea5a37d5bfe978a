// Wrap.h: breaking a text into lines.
#include "ui/kit/Wrap.h"

namespace kit {
namespace {

// The length of the longest start of `word` that fits, whole characters only; at least one
// character, so that every line makes progress.
size_t FittingPrefix(std::string_view word, double width, const TextMeasure& measure) {
  size_t fits = 0;
  while (fits < word.size()) {
    const size_t end = measure.character_end(word, fits);
    if (fits > 0 && measure.width(word.substr(0, end)) > width) break;
    fits = end;
  }
  return fits;
}

// One line of the text (no line break in it), wrapped onto `lines`.
void WrapLine(std::string_view line, double width, const TextMeasure& measure,
              std::vector<std::string>& lines) {
  std::string current;
  size_t at = 0;
  while (at < line.size()) {
    const size_t space = line.find(' ', at);
    const size_t end = space == std::string_view::npos ? line.size() : space;
    std::string_view word = line.substr(at, end - at);
    at = end == line.size() ? end : end + 1;
    const std::string joined =
        current.empty() ? std::string(word) : current + ' ' + std::string(word);
    if (measure.width(joined) <= width) {
      current = joined;
      continue;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    while (measure.width(word) > width) {
      const size_t fits = FittingPrefix(word, width, measure);
      if (fits == word.size()) break;  // one character wider than a line stays whole
      lines.emplace_back(word.substr(0, fits));
      word.remove_prefix(fits);
    }
    current = std::string(word);
  }
  lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> Wrap(std::string_view text, double width, const TextMeasure& measure) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find('\n', at);
    WrapLine(text.substr(at, end == std::string_view::npos ? end : end - at), width, measure,
             lines);
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

}  // namespace kit
