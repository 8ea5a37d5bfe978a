#pragma once
// An entry holds one line: line feeds and carriage returns never get into it.
#include <string>
#include <string_view>

namespace kit::fltk {

inline bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

inline std::string WithoutLineBreaks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r') kept += c;
  return kept;
}

}  // namespace kit::fltk
