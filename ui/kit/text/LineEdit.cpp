#include "LineEdit.h"

#include <algorithm>
#include <cwctype>

#include "Utf8.h"

namespace kit::text {
namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void LineEdit::Reset(std::string text) {
  text_ = std::move(text);
  cursor_ = 0;
  first_ = 0;
}

bool LineEdit::Insert(std::string_view typed) {
  std::string clean;
  for (char c : typed)
    if (!IsControl(static_cast<unsigned char>(c))) clean += c;
  if (clean.empty()) return false;
  text_.insert(cursor_, clean);
  cursor_ += clean.size();
  // A mark typed after a letter joins it: the cursor stays after the whole character.
  if (cursor_ < text_.size()) cursor_ = After(Before(cursor_));
  return true;
}

bool LineEdit::Backspace() { return EraseBefore(Before(cursor_)); }

bool LineEdit::Delete() {
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_, After(cursor_) - cursor_);
  return true;
}

bool LineEdit::KillToStart() {
  if (cursor_ == 0) return false;
  text_.erase(0, cursor_);
  cursor_ = 0;
  first_ = 0;
  return true;
}

bool LineEdit::KillToEnd() {
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_);
  return true;
}

bool LineEdit::DeleteWordBefore() { return EraseBefore(WordStartBefore(cursor_)); }

bool LineEdit::EraseBefore(size_t start) {
  if (start >= cursor_) return false;
  text_.erase(start, cursor_ - start);
  cursor_ = start;
  first_ = std::min(first_, cursor_);
  return true;
}

void LineEdit::Left() { cursor_ = Before(cursor_); }
void LineEdit::Right() { cursor_ = After(cursor_); }
void LineEdit::WordLeft() { cursor_ = WordStartBefore(cursor_); }
void LineEdit::Home() { cursor_ = 0; }
void LineEdit::End() { cursor_ = text_.size(); }

// Over what separates the words (a slash, a dot, spaces), then over the word.
void LineEdit::WordRight() {
  while (cursor_ < text_.size() && !InWord(cursor_)) cursor_ = After(cursor_);
  while (cursor_ < text_.size() && InWord(cursor_)) cursor_ = After(cursor_);
}

size_t LineEdit::WordStartBefore(size_t at) const {
  while (at > 0 && !InWord(Before(at))) at = Before(at);
  while (at > 0 && InWord(Before(at))) at = Before(at);
  return at;
}

bool LineEdit::InWord(size_t at) const {
  const auto [code, length] = Decode(text_, at);
  return length != 0 && (code >= 0x80 || std::iswalnum(static_cast<wint_t>(code)) != 0);
}

void LineEdit::ClickAt(int cells) {
  int col = 0;
  for (size_t at = first_; at < text_.size();) {
    const Glyph glyph = GlyphAt(text_, at);
    if (col + glyph.width > cells) {
      cursor_ = at;
      return;
    }
    col += glyph.width;
    at += glyph.length;
  }
  cursor_ = text_.size();
}

// The view moves only as far as the cursor needs: left when it went before the first shown
// character, right when it went past the field's last cell (the cursor needs a cell too).
LineEdit::Shown LineEdit::Show(int width) {
  first_ = std::min(first_, cursor_);
  Shown shown;
  size_t lowest = cursor_;  // the first character that keeps the cursor inside
  while (lowest > first_) {
    const size_t before = Before(lowest);
    const int cells = GlyphAt(text_, before).width;
    if (shown.cursor + cells >= width) break;
    shown.cursor += cells;
    lowest = before;
  }
  first_ = lowest;
  int used = 0;
  for (size_t at = first_; at < text_.size();) {
    const Glyph glyph = GlyphAt(text_, at);
    if (used + glyph.width > width) break;
    const bool printable =
        glyph.valid && !(glyph.length == 1 && IsControl(static_cast<unsigned char>(text_[at])));
    shown.text += printable ? text_.substr(at, glyph.length) : std::string("?");
    used += glyph.width;
    at += glyph.length;
  }
  return shown;
}

size_t LineEdit::Before(size_t at) const { return at == 0 ? 0 : GlyphBefore(text_, at); }

size_t LineEdit::After(size_t at) const {
  return at >= text_.size() ? text_.size() : at + GlyphAt(text_, at).length;
}

}  // namespace kit::text
