#pragma once
// A text control holds one line of text: line feeds, carriage returns and zero bytes never
// get into it (a zero byte would end the text that is saved, while the entry showed more).
// The model and the window's entries keep to it with these.
#include <string>
#include <string_view>

namespace kit {

// Whether a one-line text may hold `c`: anything but a line break or a zero byte.
inline bool FitsInLine(char c) { return c != '\n' && c != '\r' && c != '\0'; }

inline bool HasLineBreak(std::string_view text) {
  for (char c : text)
    if (!FitsInLine(c)) return true;
  return false;
}

inline std::string WithoutLineBreaks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (FitsInLine(c)) kept += c;
  return kept;
}

}  // namespace kit
