#pragma once
// The keys the terminal's own description (its terminfo entry) lists, with the bytes it
// sends for each once keypad-transmit mode is on. They are read before the parser's
// built-in forms, so a terminal whose sequences differ from the common ones works by its
// description.
#include <optional>
#include <vector>

#include "ui/kit/text/InputParser.h"

namespace kit::text {

// The keys of the description curses has loaded (after setupterm or newterm). Only
// sequences that start with Escape are taken: a control character (Backspace as ^H, a
// Left as ^H on old terminals) keeps its meaning as a character.
std::vector<DescribedKey> KeysOfDescription();

// The same for a terminal named `term`, loaded on its own and let go again; nothing when
// the database has no such terminal.
std::optional<std::vector<DescribedKey>> KeysOfTerminal(const char* term);

}  // namespace kit::text
