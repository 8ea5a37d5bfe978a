#include "Keys.h"

#include <utility>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "Terminal.h"

namespace kit::text {
namespace {

using Entry = std::pair<unsigned, Command>;

// Key codes of curses and our own sequences (Terminal::DefineKeys).
const Entry kCodes[] = {
    {KEY_BTAB, Command::kPrevious},       {KEY_F(6), Command::kNextPage},
    {kCtrlPageDown, Command::kNextPage},  {KEY_F(18), Command::kPreviousPage},
    {kShiftF6, Command::kPreviousPage},   {kCtrlPageUp, Command::kPreviousPage},
    {KEY_ENTER, Command::kEnter},         {KEY_F(1), Command::kAbout},
    {KEY_LEFT, Command::kLeft},           {KEY_RIGHT, Command::kRight},
    {KEY_UP, Command::kUp},               {KEY_DOWN, Command::kDown},
    {KEY_HOME, Command::kHome},           {KEY_END, Command::kEnd},
    {KEY_PPAGE, Command::kPageUp},        {KEY_NPAGE, Command::kPageDown},
    {KEY_BACKSPACE, Command::kBackspace}, {KEY_DC, Command::kDelete},
    {kPasteStart, Command::kPasteStart},  {kPasteEnd, Command::kPasteEnd},
    {KEY_MOUSE, Command::kMouse},         {KEY_RESIZE, Command::kResize},
};

// Control characters; raw mode hands Ctrl+C over as a character too.
const Entry kControls[] = {
    {'\t', Command::kNext},        {'\r', Command::kEnter},      {'\n', Command::kEnter},
    {0x1B, Command::kEscape},      {0x03, Command::kInterrupt},  {0x7F, Command::kBackspace},
    {0x08, Command::kBackspace},   {0x15, Command::kKillToStart}, {0x01, Command::kHome},
    {0x05, Command::kEnd},         {0x0E, Command::kNewFile},
};

Command Lookup(const Entry* begin, const Entry* end, unsigned value) {
  for (const Entry* entry = begin; entry != end; ++entry)
    if (entry->first == value) return entry->second;
  return Command::kNone;
}

}  // namespace

Key Translate(bool is_code, unsigned value) {
  if (is_code) return {Lookup(std::begin(kCodes), std::end(kCodes), value), {}};
  if (value < 0x20 || value == 0x7F)
    return {Lookup(std::begin(kControls), std::end(kControls), value), {}};
  if (value >= 0x80 && value < 0xA0) return {};
  return {Command::kChar, Utf8Of(static_cast<char32_t>(value))};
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
