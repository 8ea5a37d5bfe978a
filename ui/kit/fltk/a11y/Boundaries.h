#pragma once
// Where the pieces of an entry's text begin and end, as a screen reader asks for them: a
// character, a word, a sentence or the line, at, before or after a character offset. The
// text is one line of UTF-8; offsets count characters. A word is a run of letters, digits,
// marks and underscores; a sentence ends after ".", "!" or "?" and the spaces after it.
#include <string>

#include <atk/atk.h>

namespace kit::fltk::a11y {

struct Span {
  gint start = 0;
  gint end = 0;
};

enum class Side { kAt, kBefore, kAfter };

// The piece of `text` the boundary kind marks out, at, before or after `offset`.
Span PieceOf(const std::string& text, gint offset, AtkTextBoundary boundary, Side side);

}  // namespace kit::fltk::a11y
