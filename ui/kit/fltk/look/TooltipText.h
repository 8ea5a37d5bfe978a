#pragma once
// The text of a tooltip as FLTK can show it whole. FLTK wraps a tooltip at spaces only, at
// a fixed width, and places it without regard to its height: a long path was one line cut
// at the screen's edge. This breaks the text (at spaces first, inside a word only when the
// word is longer than a line) to that width or the screen's, whichever is narrower, and
// keeps as many lines as the screen holds, the last one ending in an ellipsis.
#include <string>
#include <string_view>

namespace kit::fltk {

// Application thread, once the display is open.
std::string TooltipText(std::string_view text);

}  // namespace kit::fltk
