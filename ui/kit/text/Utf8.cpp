#include "ui/kit/text/Utf8.h"

#include <unigbrk.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace kit::text {
namespace {

// No character the editor meets is longer; a longer cluster is taken in pieces this long.
constexpr size_t kLongestCluster = 256;

// Cells as curses lays them out, code point by code point (with the C library's table), so
// that what is measured here is what the screen shows; one that has no width takes one.
int WidthOf(char32_t code) {
  const int width = ::wcwidth(static_cast<wchar_t>(code));
  return width < 0 ? 1 : width;
}

int GraphemeProperty(char32_t code) {
  return ::uc_graphemeclusterbreak_property(static_cast<ucs4_t>(code));
}

// Whether a character certainly starts at `at`, whatever comes before the code point
// before it: an invalid byte, or a plain code point (no mark, joiner, regional indicator
// or Hangul jamo, which may join what is before) after one that does not join it to what
// follows (a joiner, a prepended mark).
bool SurelyStarts(std::string_view text, size_t at) {
  if (at == 0) return true;
  const auto [code, length] = Decode(text, at);
  if (length == 0) return true;
  const int property = GraphemeProperty(code);
  if (property != GBP_OTHER && property != GBP_CONTROL && property != GBP_CR) return false;
  size_t before = at - 1;
  while (before > 0 && IsContinuation(text[before])) --before;
  const auto [previous, previous_length] = Decode(text, before);
  if (previous_length == 0 || before + previous_length != at) return true;
  const int previous_property = GraphemeProperty(previous);
  return previous_property != GBP_ZWJ && previous_property != GBP_PREPEND;
}

// Where the valid UTF-8 from `at` ends, at most `most` bytes on.
size_t ValidEnd(std::string_view text, size_t at, size_t most) {
  const size_t limit = std::min(text.size(), at + most);
  size_t end = at;
  while (end < limit) {
    const auto [code, length] = Decode(text, end);
    if (length == 0 || end + length > limit) break;
    end += length;
  }
  return end;
}

bool IsPrintableAscii(char byte) { return byte >= 0x20 && byte < 0x7F; }

}  // namespace

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if ((byte & 0xE0) == 0xC0) return 2;
  if ((byte & 0xF0) == 0xE0) return 3;
  if ((byte & 0xF8) == 0xF0) return 4;
  return 0;
}

std::pair<char32_t, size_t> Decode(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = SequenceLength(text[at]);
  if (length == 1) return {lead, 1};
  if (length == 0 || at + length > text.size()) return {0, 0};
  char32_t code = lead & (0x7Fu >> length);  // the bits after the length's marker
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(text[at + k])) return {0, 0};
    code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {0, 0};
  return {code, length};
}

// An invalid byte stands alone: nothing joins it, and it joins nothing. The cluster's
// end is where Unicode's rules for extended grapheme clusters put the next break (a pair
// of regional indicators stays one flag, a joined emoji one character).
Glyph GlyphAt(std::string_view text, size_t at) {
  // Most text is printable ASCII, and nothing ASCII joins one such character to the next:
  // it is one character of one cell, found without the cluster rules.
  if (IsPrintableAscii(text[at]) &&
      (at + 1 == text.size() || static_cast<unsigned char>(text[at + 1]) < 0x80))
    return {at, 1, 1, true};
  const size_t end = ValidEnd(text, at, kLongestCluster);
  if (end == at) return {at, 1, 1, false};
  const size_t size = end - at;
  char breaks[kLongestCluster];
  ::u8_grapheme_breaks(reinterpret_cast<const uint8_t*>(text.data() + at), size, breaks);
  size_t length = 1;
  while (length < size && breaks[length] == 0) ++length;
  Glyph glyph{at, length, 0, true};
  for (size_t k = at; k < at + length;) {
    const auto [code, code_length] = Decode(text, k);
    glyph.width += WidthOf(code);
    k += code_length;
  }
  return glyph;
}

size_t GlyphBefore(std::string_view text, size_t at) {
  size_t sync = at - 1;
  while (sync > 0 && (IsContinuation(text[sync]) || !SurelyStarts(text, sync))) --sync;
  size_t start = sync;
  for (size_t next = sync; next < at; next += GlyphAt(text, next).length) start = next;
  return start;
}

std::vector<Glyph> Glyphs(std::string_view text) {
  std::vector<Glyph> glyphs;
  for (size_t at = 0; at < text.size(); at += glyphs.back().length)
    glyphs.push_back(GlyphAt(text, at));
  return glyphs;
}

int CellWidth(std::string_view text) {
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    const Glyph glyph = GlyphAt(text, at);
    width += glyph.width;
    at += glyph.length;
  }
  return width;
}

std::string Utf8Of(char32_t code) {
  std::string out;
  auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace kit::text
