#include "ui/kit/fltk/scale/ScaleChoice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace kit::fltk {
namespace {

// The resolution at which a desktop draws at scale 1.
constexpr double kBaseDpi = 96.0;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text as a finite decimal above zero; from_chars ignores the locale, so "1.5"
// reads the same in every language.
std::optional<double> Decimal(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value <= 0)
    return std::nullopt;
  return value;
}

std::optional<double> Whole(std::string_view text) {
  const std::string_view digits = Trimmed(text);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return std::nullopt;
  return Decimal(digits);
}

// The value as it can stand in a one-line report: control characters become '?'.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

struct Source {
  const char* name;
  std::string value;
  std::optional<double> (*read)(std::string_view);
  double per_unit;  // what one unit of scale is worth in the source's own figures
  const char* wanted;
};

}  // namespace

std::string XftDpiOf(const char* resources) {
  if (resources == nullptr) return {};
  std::string_view rest(resources);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == "Xft.dpi")
      return std::string(Trimmed(line.substr(colon + 1)));
  }
  return {};
}

ScaleChoice ChooseScale(const ScaleSources& sources) {
  const Source chain[] = {
      {"VIMBORC_SCALE", sources.own != nullptr ? sources.own : "", Decimal, 1.0,
       "a number above zero"},
      {"GDK_SCALE", sources.gdk != nullptr ? sources.gdk : "", Whole, 1.0,
       "a whole number above zero"},
      {"the X resource Xft.dpi", XftDpiOf(sources.resources), Decimal, kBaseDpi,
       "a number above zero"},
  };
  ScaleChoice choice;
  for (const Source& source : chain) {
    if (source.value.empty()) continue;
    if (const std::optional<double> value = source.read(source.value)) {
      choice.scale = Scale(*value / source.per_unit);
      return choice;
    }
    choice.complaints.push_back(std::string("ignoring ") + source.name + " \"" + Printable(source.value) +
                                "\": not " + source.wanted);
  }
  return choice;
}

}  // namespace kit::fltk
