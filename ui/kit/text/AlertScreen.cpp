/*
 * Shows an alert as a box of character cells and turns keys and clicks into the index of the
 * pressed button. Draw, Press and Click each work out the box afresh from the current screen size,
 * so no position is kept between calls and a resize needs no handling here. Input only changes the
 * focus, the scroll offset and the answer; the next Draw makes them visible.
 */
#include "ui/kit/text/AlertScreen.h"

#include <algorithm>

// Must come before the curses header, which declares its wide-character functions only when this
// is set.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "ui/kit/Alert.h"
#include "ui/kit/text/Painter.h"
#include "ui/kit/text/Terminal.h"
#include "ui/kit/text/TextWrap.h"
#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

constexpr int kWidest = 64;   // cells, frame included
constexpr int kPadding = 2;   // between the frame and the text
constexpr int kChrome = 5;    // the frame's two rows, the blank row, the buttons' row and one spare

std::string ButtonText(const std::string& label) { return "[ " + label + " ]"; }

}  // namespace

AlertScreen::AlertScreen(const BAlert& alert)
    : title_(alert.Title()), text_(alert.Text()), escape_(alert.EscapeButton()) {
  for (int32 i = 0; i < alert.CountButtons(); ++i) buttons_.emplace_back(alert.ButtonLabel(i));
  // With no buttons this stays 0 rather than -1.
  focus_ = std::max(0, static_cast<int>(buttons_.size()) - 1);
}

// For three lines of text on an 80 by 24 screen the width is 64, the text takes 3 rows and the
// height is 7, which puts the box at row 8, column 8.
AlertScreen::Box AlertScreen::Place() const {
  Box box;
  box.width = std::min(kWidest, ScreenCols() - 2);
  const int lines = static_cast<int>(Wrap(text_, box.width - 2 * kPadding).size());
  // An empty text still gets one row, and a long one is cut to the screen's rows less six; the
  // rest is reached by scrolling.
  box.text_rows = std::max(1, std::min(lines, ScreenRows() - kChrome - 1));
  box.height = box.text_rows + kChrome - 1;
  box.top = std::max(0, (ScreenRows() - box.height) / 2);
  box.left = std::max(0, (ScreenCols() - box.width) / 2);
  return box;
}

std::vector<std::string> AlertScreen::Lines(const Box& box) const {
  return Wrap(text_, box.width - 2 * kPadding);
}

// The buttons stand at the right of the last row, the default one rightmost.
int AlertScreen::ButtonCol(const Box& box, int index) const {
  // Works leftwards from the last button. In a box at column 8, 64 wide, with No and Yes, it
  // starts at 70: "[ Yes ]" begins at 63, and after one blank cell "[ No ]" begins at 56.
  int right = box.left + box.width - kPadding;  // one past the last button's last cell
  for (int i = static_cast<int>(buttons_.size()) - 1; i >= index; --i) {
    right -= CellWidth(ButtonText(buttons_[static_cast<size_t>(i)]));
    if (i > index) right -= 1;
  }
  return right;
}

// The cursor stands on the focused button's first letter.
Cell AlertScreen::Draw(const Terminal& terminal) {
  const Box box = Place();
  const unsigned plain = terminal.Attributes(Role::kBox);
  Frame(box.top, box.left, box.height, box.width, plain);
  if (!title_.empty()) Put(box.top, box.left + 2, " " + title_ + " ", plain);
  const std::vector<std::string> lines = Lines(box);
  const int most = std::max(0, static_cast<int>(lines.size()) - box.text_rows);
  // Press and Click move the offset without checking its range, so it is brought back here and
  // stored. Twenty lines in 18 rows allow offsets 0 to 2.
  scroll_ = std::clamp(scroll_, 0, most);
  for (int row = 0; row < box.text_rows; ++row) {
    const size_t line = static_cast<size_t>(scroll_ + row);
    if (line < lines.size())
      Put(box.top + 1 + row, box.left + kPadding, lines[line], box.width - 2 * kPadding, plain);
  }
  if (scroll_ > 0) Put(box.top, box.left + box.width - 6, " ^ ", plain);
  if (scroll_ < most) Put(box.top + box.height - 1, box.left + box.width - 6, " v ", plain);
  const int buttons_row = box.top + box.height - 2;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool focused = static_cast<int>(i) == focus_;
    Put(buttons_row, ButtonCol(box, static_cast<int>(i)), ButtonText(buttons_[i]),
        terminal.Attributes(focused ? Role::kFocus : Role::kBox));
  }
  if (buttons_.empty()) return {buttons_row, box.left + kPadding};
  // Two cells on, past the bracket and the space.
  return {buttons_row, ButtonCol(box, focus_) + 2};
}

void AlertScreen::Press(const Key& key) {
  const int count = static_cast<int>(buttons_.size());
  const Box box = Place();
  switch (key.command) {
    case Command::kEnter:
      answer_ = focus_;
      break;
    case Command::kChar:
      if (key.text == " ") answer_ = focus_;
      break;
    case Command::kEscape:
      // An alert without an escape button ignores the key and stays open.
      if (escape_ >= 0) answer_ = escape_;
      break;
    case Command::kLeft:
      focus_ = std::max(0, focus_ - 1);
      break;
    case Command::kRight:
      focus_ = std::min(count - 1, focus_ + 1);
      break;
    // Tab and Shift+Tab go round, so that every button can be reached from any other.
    case Command::kPrevious:
      // Adding count first keeps the sum from going negative: from button 0 of 3 it gives 2 % 3,
      // the last one.
      if (count > 0) focus_ = (focus_ + count - 1) % count;
      break;
    case Command::kNext:
      if (count > 0) focus_ = (focus_ + 1) % count;
      break;
    case Command::kUp:
      --scroll_;
      break;
    case Command::kDown:
      ++scroll_;
      break;
    case Command::kPageUp:
      scroll_ -= box.text_rows;
      break;
    case Command::kPageDown:
      scroll_ += box.text_rows;
      break;
    default:
      break;
  }
  // Enter and Space store the focus even when there is no button to press; -1 then says that none
  // was.
  if (count == 0 && answer_) answer_ = -1;
}

// The wheel scrolls a text taller than the box.
void AlertScreen::Click(int row, int col, int button) {
  if (button == 4 || button == 5) {
    scroll_ += button == 4 ? -1 : 1;
    return;
  }
  if (button != 1) return;
  const Box box = Place();
  // The same row Draw puts the buttons on; the two must change together.
  if (row != box.top + box.height - 2) return;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const int from = ButtonCol(box, static_cast<int>(i));
    // The end is exclusive, so a click on the blank cell between two buttons presses neither.
    if (col >= from && col < from + CellWidth(ButtonText(buttons_[i])))
      answer_ = static_cast<int>(i);
  }
}

void AlertScreen::GiveUp() {
  answer_ = buttons_.empty() ? -1 : static_cast<int>(buttons_.size()) - 1;
}

}  // namespace kit::text
