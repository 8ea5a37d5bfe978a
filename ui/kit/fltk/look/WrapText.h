#pragma once
// Breaks a text into lines no wider than a width, in the current FLTK font, as kit::Wrap
// does (Wrap.h): at spaces where a line has one, and inside a word (a long path) where it
// has none, so that nothing is cut at the edge. The text's own line breaks are kept.
#include <string>
#include <string_view>

namespace kit::fltk {

std::string WrapText(std::string_view text, int width);

}  // namespace kit::fltk
