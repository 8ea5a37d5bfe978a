#include "Utf8.h"

#include <cwchar>

namespace kit::text {
namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr std::string_view kJoinerBytes = "\xE2\x80\x8D";

int WidthOf(char32_t code) {
  const int width = ::wcwidth(static_cast<wchar_t>(code));
  return width < 0 ? 1 : width;
}

// Whether a character starts at `at`, which holds no continuation byte: such a byte never
// lies inside a valid sequence, so a code point (or an invalid byte) starts there, and it
// starts a character unless it takes no cell or follows a joiner.
bool StartsGlyph(std::string_view text, size_t at) {
  if (at == 0) return true;
  const auto [code, length] = Decode(text, at);
  if (length == 0) return true;
  if (WidthOf(code) == 0) return false;
  return !text.substr(0, at).ends_with(kJoinerBytes);
}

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

// An invalid byte stands alone: nothing joins it, and it joins nothing.
Glyph GlyphAt(std::string_view text, size_t at) {
  const auto [first, first_length] = Decode(text, at);
  if (first_length == 0) return {at, 1, 1, false};
  Glyph glyph{at, first_length, WidthOf(first), true};
  bool joined = first == kJoiner;
  size_t end = at + first_length;
  while (end < text.size()) {
    const auto [code, length] = Decode(text, end);
    if (length == 0) break;
    const int width = WidthOf(code);
    if (width != 0 && !joined) break;
    joined = code == kJoiner;
    glyph.width += width;
    end += length;
  }
  glyph.length = end - at;
  return glyph;
}

size_t GlyphBefore(std::string_view text, size_t at) {
  size_t sync = at - 1;
  while (sync > 0 && (IsContinuation(text[sync]) || !StartsGlyph(text, sync))) --sync;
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
