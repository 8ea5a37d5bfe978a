// Which realisation the program takes at start, and what it says about it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/kit/choice/RealizationChoice.h"

namespace {

using kit::Ui;

struct Case {
  const char* name;
  // Unset is nullopt, set but empty is ""; the rows expect both to give the same choice.
  std::optional<const char*> forced;  // VIMBORC_UI
  bool on_terminal;
  bool display_opens;
  Ui expected;
  const char* message;
  bool asks_display;  // whether the choice had to try the display
};

// With no terminal and text not forced, X11 is expected without trying the display, since text
// mode could not run there anyway.
const Case kCases[] = {
    {"a display wins", std::nullopt, true, true, Ui::kX11, "", true},
    {"no display on a terminal", std::nullopt, true, false, Ui::kText, "", true},
    {"no display, no terminal: the X error", std::nullopt, false, false, Ui::kX11, "", false},
    {"empty is unset", "", true, false, Ui::kText, "", true},
    {"text forced over a display", "text", true, true, Ui::kText, "", false},
    {"text without a terminal", "text", false, true, Ui::kRefused, "text mode needs a terminal",
     false},
    {"x11 forced on a terminal", "x11", true, false, Ui::kX11, "", false},
    {"an unknown value is ignored", "curses", true, false, Ui::kText,
     "VIMBORC_UI=curses is neither text nor x11; ignored", true},
    {"case counts", "TEXT", false, false, Ui::kX11,
     "VIMBORC_UI=TEXT is neither text nor x11; ignored", false},
};

TEST(ChooseUi, FromTheEnvironment) {
  for (const Case& c : kCases) {
    bool asked = false;
    // Keeps unset apart from empty; the view points into the table's literals, which outlive the
    // call.
    const std::optional<std::string_view> forced =
        c.forced ? std::optional<std::string_view>(*c.forced) : std::nullopt;
    // The probe notes that it ran, so a needless try of the display fails the row even when the
    // choice is right.
    const kit::UiChoice choice = kit::ChooseUi(forced, c.on_terminal, [&] {
      asked = true;
      return c.display_opens;
    });
    // A failed check names its row, and the remaining rows still run.
    EXPECT_EQ(choice.ui, c.expected) << c.name;
    EXPECT_EQ(choice.message, c.message) << c.name;
    EXPECT_EQ(asked, c.asks_display) << c.name;
  }
}

}  // namespace
