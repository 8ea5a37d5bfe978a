#include "WrapText.h"

#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

namespace kit::fltk {
namespace {

double Width(std::string_view text) {
  return fl_width(text.data(), static_cast<int>(text.size()));
}

// The length of the longest start of `word` that fits, whole characters only; at least one
// character, so that every line makes progress.
size_t FittingPrefix(std::string_view word, int width) {
  size_t fits = 0;
  while (fits < word.size()) {
    const char* next = fl_utf8fwd(word.data() + fits + 1, word.data(), word.data() + word.size());
    const auto end = static_cast<size_t>(next - word.data());
    if (fits > 0 && Width(word.substr(0, end)) > width) break;
    fits = end;
  }
  return fits;
}

// One line of the text (no line break in it), wrapped onto `out`.
void WrapLine(std::string_view line, int width, std::string& out) {
  std::string current;
  size_t at = 0;
  while (at < line.size()) {
    const size_t space = line.find(' ', at);
    const size_t end = space == std::string_view::npos ? line.size() : space;
    std::string_view word = line.substr(at, end - at);
    at = end == line.size() ? end : end + 1;
    const std::string joined = current.empty() ? std::string(word) : current + ' ' + std::string(word);
    if (Width(joined) <= width) {
      current = joined;
      continue;
    }
    if (!current.empty()) {
      out += current + '\n';
      current.clear();
    }
    while (Width(word) > width) {
      const size_t fits = FittingPrefix(word, width);
      if (fits == word.size()) break;  // one character wider than a line stays whole
      out.append(word.substr(0, fits)).push_back('\n');
      word.remove_prefix(fits);
    }
    current = std::string(word);
  }
  out += current;
}

}  // namespace

std::string WrapText(std::string_view text, int width) {
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find('\n', at);
    WrapLine(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at),
             width, out);
    if (end == std::string_view::npos) return out;
    out += '\n';
    at = end + 1;
  }
}

}  // namespace kit::fltk
