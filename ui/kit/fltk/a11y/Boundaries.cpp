#include "ui/kit/fltk/a11y/Boundaries.h"

#include <algorithm>
#include <vector>

namespace kit::fltk::a11y {
namespace {

bool IsWordCharacter(gunichar c) {
  return g_unichar_isalnum(c) || g_unichar_ismark(c) || c == '_';
}

bool EndsSentence(gunichar c) { return c == '.' || c == '!' || c == '?'; }

// Whether a piece of the kind starts (or, for the *_END kinds, ends) just before character i.
bool IsBoundary(const std::vector<gunichar>& c, size_t i, AtkTextBoundary boundary) {
  const size_t n = c.size();
  if (i == 0 || i == n) return true;
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
      return true;
    case ATK_TEXT_BOUNDARY_WORD_START:
      return IsWordCharacter(c[i]) && !IsWordCharacter(c[i - 1]);
    case ATK_TEXT_BOUNDARY_WORD_END:
      return IsWordCharacter(c[i - 1]) && !IsWordCharacter(c[i]);
    case ATK_TEXT_BOUNDARY_SENTENCE_START: {
      if (g_unichar_isspace(c[i])) return false;
      size_t k = i;
      while (k > 0 && g_unichar_isspace(c[k - 1])) --k;
      return k < i && k > 0 && EndsSentence(c[k - 1]);
    }
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
      return EndsSentence(c[i - 1]) && g_unichar_isspace(c[i]);
    default:  // the line's: one line, from its start to its end
      return false;
  }
}

std::vector<gunichar> CharactersOf(const std::string& text) {
  std::vector<gunichar> characters;
  for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p))
    characters.push_back(g_utf8_get_char(p));
  return characters;
}

// The last boundary at or before i, and the first one after it.
gint Previous(const std::vector<gunichar>& c, gint i, AtkTextBoundary boundary) {
  while (i > 0 && !IsBoundary(c, static_cast<size_t>(i), boundary)) --i;
  return std::max(i, 0);
}

gint Next(const std::vector<gunichar>& c, gint i, AtkTextBoundary boundary) {
  const gint n = static_cast<gint>(c.size());
  do ++i;
  while (i < n && !IsBoundary(c, static_cast<size_t>(i), boundary));
  return std::min(i, n);
}

}  // namespace

Span PieceOf(const std::string& text, gint offset, AtkTextBoundary boundary, Side side) {
  const std::vector<gunichar> c = CharactersOf(text);
  const gint n = static_cast<gint>(c.size());
  offset = std::clamp(offset, 0, n);
  // At the end of the text, the piece that ends there; a character there is none.
  Span at{n, n};
  if (offset < n || (n > 0 && boundary != ATK_TEXT_BOUNDARY_CHAR)) {
    at.start = Previous(c, std::min(offset, n - 1), boundary);
    at.end = Next(c, at.start, boundary);
  }
  switch (side) {
    case Side::kAt:
      return at;
    case Side::kBefore:
      return at.start == 0 ? Span{0, 0} : Span{Previous(c, at.start - 1, boundary), at.start};
    case Side::kAfter:
      return at.end == n ? Span{n, n} : Span{at.end, Next(c, at.end, boundary)};
  }
  return at;
}

}  // namespace kit::fltk::a11y
