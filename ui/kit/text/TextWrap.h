#pragma once
// Breaks a text into lines no wider than a number of cells, as kit::Wrap does (Wrap.h): at
// its line breaks, between words, and inside a word (a long path) that is wider than a
// whole line.
#include <string>
#include <string_view>
#include <vector>

namespace kit::text {

std::vector<std::string> Wrap(std::string_view text, int width);

}  // namespace kit::text
