#pragma once
// What a key read from the terminal means to the editor's screens: one table for the
// control characters, one for the keys the escape sequences name.
#include <string>

#include "ui/kit/text/InputParser.h"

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
  kSuspend,    // Ctrl+Z
  kLeft,
  kRight,
  kWordLeft,
  kWordRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kBackspace,
  kDelete,
  kKillToStart,
  kKillToEnd,
  kDeleteWordBefore,
  kNewFile,  // Ctrl+N: the focused field's offer of a new file
  kSuggestion,  // Ctrl+G: the focused field's suggestion
};

struct Key {
  Command command = Command::kNone;
  std::string text;  // kChar: the character, in UTF-8
};

// A character or a key; kNone for one that means nothing here, and for mouse reports and
// pastes, which are no keys.
Key Translate(const Input& input);

}  // namespace kit::text
