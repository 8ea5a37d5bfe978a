#pragma once
// What the three pages share: their colour, the divider of their labelled controls and
// the way a labelled text field is made.
#include <GraphicsDefs.h>
#include <Rect.h>

#include <utility>
#include <vector>

class BTextControl;
class BView;

namespace config {
enum class TextField;
}  // namespace config

// The text fields a page made, each with the field of the resource file it shows.
using TextFields = std::vector<std::pair<config::TextField, BTextControl*>>;

inline constexpr rgb_color kPageColor{107, 203, 205, 0};
inline constexpr float kPageInset = 20;
inline constexpr float kDivider = 125;
inline constexpr float kRowHeight = 20;  // every control of the pages is one row high

// The page's bounds inset on every side, one row high.
BRect FirstRow(const BView& page);

// A text field with the 'defM' message, added to `page` as its last child, its label
// taking the first kDivider units and both label and text aligned left. It shows `field`,
// starting from the text of its setting, and is noted in `fields`.
BTextControl* AddTextField(BView& page, TextFields& fields, BRect frame, const char* name,
                           const char* label, config::TextField field);
// The same, for a field that holds a file's path: it takes a dropped file and offers a
// dialog to choose one.
BTextControl* AddPathField(BView& page, TextFields& fields, BRect frame, const char* name,
                           const char* label, config::TextField field);
