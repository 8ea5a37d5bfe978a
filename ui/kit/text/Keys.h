#pragma once
// What a key read from the terminal means to the editor's screens.
#include <string>

namespace kit::text {

enum class Command {
  kNone,
  kChar,  // a character to type (space included)
  kNext,
  kPrevious,
  kNextPage,
  kPreviousPage,
  kEnter,
  kEscape,
  kAbout,
  kInterrupt,  // Ctrl+C
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kBackspace,
  kDelete,
  kKillToStart,
  kNewFile,  // Ctrl+N: the focused field's offer of a new file
  kPasteStart,
  kPasteEnd,
  kMouse,
  kResize,
};

struct Key {
  Command command = Command::kNone;
  std::string text;  // kChar: the character, in UTF-8
};

// `is_code` tells a curses key code from a character, as wget_wch reports them.
Key Translate(bool is_code, unsigned value);

// A character in UTF-8.
std::string Utf8Of(char32_t code);

}  // namespace kit::text
