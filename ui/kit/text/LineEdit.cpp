#include "ui/kit/text/LineEdit.h"

#include <algorithm>
#include <cwctype>

#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void LineEdit::Reset(std::string text) {
  text_ = std::move(text);
  cursor_ = 0;
  first_ = 0;
  selected_ = false;
}

void LineEdit::SelectAll() { selected_ = !text_.empty(); }

bool LineEdit::EraseSelection() {
  if (!selected_) return false;
  selected_ = false;
  text_.clear();
  cursor_ = 0;
  first_ = 0;
  return true;
}

bool LineEdit::Deselect(bool to_end) {
  if (!selected_) return false;
  selected_ = false;
  cursor_ = to_end ? text_.size() : 0;
  return true;
}

bool LineEdit::Insert(std::string_view typed) {
  std::string clean;
  for (char c : typed)
    if (!IsControl(static_cast<unsigned char>(c))) clean += c;
  if (clean.empty()) return false;
  EraseSelection();
  text_.insert(cursor_, clean);
  cursor_ += clean.size();
  // A mark typed after a letter joins it: the cursor stays after the whole character.
  if (cursor_ < text_.size()) cursor_ = After(Before(cursor_));
  return true;
}

bool LineEdit::Backspace() { return EraseSelection() || EraseBefore(Before(cursor_)); }

bool LineEdit::Delete() {
  if (EraseSelection()) return true;
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_, After(cursor_) - cursor_);
  return true;
}

bool LineEdit::KillToStart() {
  if (EraseSelection()) return true;
  if (cursor_ == 0) return false;
  text_.erase(0, cursor_);
  cursor_ = 0;
  first_ = 0;
  return true;
}

bool LineEdit::KillToEnd() {
  if (EraseSelection()) return true;
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_);
  return true;
}

bool LineEdit::DeleteWordBefore() {
  return EraseSelection() || EraseBefore(WordStartBefore(cursor_));
}

bool LineEdit::EraseBefore(size_t start) {
  if (start >= cursor_) return false;
  text_.erase(start, cursor_ - start);
  cursor_ = start;
  first_ = std::min(first_, cursor_);
  return true;
}

void LineEdit::Left() {
  if (!Deselect(false)) cursor_ = Before(cursor_);
}
void LineEdit::Right() {
  if (!Deselect(true)) cursor_ = After(cursor_);
}
void LineEdit::WordLeft() {
  if (!Deselect(false)) cursor_ = WordStartBefore(cursor_);
}
void LineEdit::Home() {
  Deselect(false);
  cursor_ = 0;
}
void LineEdit::End() {
  Deselect(true);
  cursor_ = text_.size();
}

// Over what separates the words (a slash, a dot, spaces), then over the word.
void LineEdit::WordRight() {
  if (Deselect(true)) return;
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
  selected_ = false;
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
// character, right when it went past the field's last cell. The cursor needs the cells of
// the character under it (a wide one takes two), or one after the text.
LineEdit::Shown LineEdit::Show(int width) {
  first_ = std::min(first_, cursor_);
  Shown shown;
  shown.selected = selected_;
  const int under = cursor_ < text_.size() ? std::max(1, GlyphAt(text_, cursor_).width) : 1;
  size_t lowest = cursor_;  // the first character that keeps the cursor inside
  while (lowest > first_) {
    const size_t before = Before(lowest);
    const int cells = GlyphAt(text_, before).width;
    if (shown.cursor + cells + under > width) break;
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
