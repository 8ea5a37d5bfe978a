#include "LineEdit.h"

#include <algorithm>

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
  return true;
}

bool LineEdit::Backspace() {
  if (cursor_ == 0) return false;
  const size_t start = Before(cursor_);
  text_.erase(start, cursor_ - start);
  cursor_ = start;
  first_ = std::min(first_, cursor_);
  return true;
}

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

void LineEdit::Left() { cursor_ = Before(cursor_); }
void LineEdit::Right() { cursor_ = After(cursor_); }
void LineEdit::Home() { cursor_ = 0; }
void LineEdit::End() { cursor_ = text_.size(); }

void LineEdit::ClickAt(int cells) {
  int col = 0;
  for (const Glyph& glyph : Glyphs(text_)) {
    if (glyph.offset < first_) continue;
    if (col + glyph.width > cells) {
      cursor_ = glyph.offset;
      return;
    }
    col += glyph.width;
  }
  cursor_ = text_.size();
}

// The view moves only as far as the cursor needs: left when it went before the first shown
// character, right when it went past the field's last cell (the cursor needs a cell too).
LineEdit::Shown LineEdit::Show(int width) {
  const std::vector<Glyph> glyphs = Glyphs(text_);
  if (cursor_ < first_) first_ = cursor_;
  auto cells_between = [&](size_t from, size_t to) {
    int cells = 0;
    for (const Glyph& glyph : glyphs)
      if (glyph.offset >= from && glyph.offset < to) cells += glyph.width;
    return cells;
  };
  while (first_ < cursor_ && cells_between(first_, cursor_) >= width) first_ = After(first_);
  Shown shown;
  shown.cursor = cells_between(first_, cursor_);
  int used = 0;
  for (const Glyph& glyph : glyphs) {
    if (glyph.offset < first_) continue;
    if (used + glyph.width > width) break;
    const auto first = static_cast<unsigned char>(text_[glyph.offset]);
    const bool printable = glyph.valid && !(glyph.length == 1 && IsControl(first));
    shown.text += printable ? text_.substr(glyph.offset, glyph.length) : std::string("?");
    used += glyph.width;
  }
  return shown;
}

size_t LineEdit::Before(size_t at) const {
  size_t start = 0;
  for (const Glyph& glyph : Glyphs(text_)) {
    if (glyph.offset >= at) break;
    start = glyph.offset;
  }
  return start;
}

size_t LineEdit::After(size_t at) const {
  for (const Glyph& glyph : Glyphs(text_))
    if (glyph.offset >= at) return std::min(text_.size(), glyph.offset + glyph.length);
  return text_.size();
}

}  // namespace kit::text
