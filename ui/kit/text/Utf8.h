#pragma once
// The characters of a UTF-8 text as a user sees them, and the terminal cells each takes.
// A character is an extended grapheme cluster of Unicode: a letter with its marks (an
// accent written apart, Devanagari's vowel signs), a flag's two regional indicators, an
// emoji with its skin tone or the people a joiner joins into a family. It takes the cells
// its code points take on the screen. A byte that does not start a valid sequence counts
// as one character one cell wide, so that any value can be shown and edited without
// losing a byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit::text {

struct Glyph {
  size_t offset = 0;  // in bytes
  size_t length = 0;  // in bytes
  int width = 1;      // in cells: what its code points take together
  bool valid = true;  // false for a byte that is not valid UTF-8
};

// Whether the byte continues a sequence (10xxxxxx) rather than starting one.
bool IsContinuation(char byte);
// The bytes a sequence starting with `lead` takes: 1 for ASCII, 2 to 4 after a lead byte,
// 0 for a byte that starts none (a continuation byte, 0xF8 and above).
size_t SequenceLength(char lead);
// The code point of the sequence at `at` and its length, or length 0 when it is invalid.
std::pair<char32_t, size_t> Decode(std::string_view text, size_t at);
// The character that starts at `at`, which is below the text's size.
Glyph GlyphAt(std::string_view text, size_t at);
// The start of the character before `at`, which is above 0. It looks back only as far as
// the nearest start of a character it can tell, so its cost does not grow with the text.
size_t GlyphBefore(std::string_view text, size_t at);

std::vector<Glyph> Glyphs(std::string_view text);
int CellWidth(std::string_view text);

// A character in UTF-8.
std::string Utf8Of(char32_t code);

}  // namespace kit::text
