// Editing one field's text: keys on UTF-8 text, what is dropped from typed text, and how a
// long value scrolls inside its field.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "LineEdit.h"
#include "Palette.h"
#include "Utf8.h"

namespace {

using kit::text::LineEdit;

class LineEditTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

// Each key works on whole characters, whatever their length in bytes.
TEST_F(LineEditTest, KeysMoveAndDeleteWholeCharacters) {
  LineEdit edit;
  edit.Reset("a\xC3\xA9\xE6\x97\xA5z");  // a, e acute, a wide CJK character, z
  edit.End();
  EXPECT_TRUE(edit.Backspace());
  EXPECT_EQ(edit.Text(), "a\xC3\xA9\xE6\x97\xA5");
  edit.Left();
  EXPECT_EQ(edit.Cursor(), 3u);
  EXPECT_TRUE(edit.Backspace());
  EXPECT_EQ(edit.Text(), "a\xE6\x97\xA5");
  EXPECT_TRUE(edit.Delete());
  EXPECT_EQ(edit.Text(), "a");
  EXPECT_FALSE(edit.Delete());
  edit.Home();
  EXPECT_FALSE(edit.Backspace());
  EXPECT_TRUE(edit.Insert("x\xC3\xBC"));
  EXPECT_EQ(edit.Text(), "x\xC3\xBC" "a");
  EXPECT_TRUE(edit.KillToStart());
  EXPECT_EQ(edit.Text(), "a");
  EXPECT_EQ(edit.Cursor(), 0u);
}

// Pasted text loses its line breaks, NULs and other control characters; a byte that is not
// UTF-8 is kept as it is and stepped over as one character.
TEST_F(LineEditTest, TypedTextLosesControlsAndKeepsOtherBytes) {
  LineEdit edit;
  edit.Reset("");
  EXPECT_TRUE(edit.Insert(std::string("/a\r\nb\0c\td\x1B", 10)));
  EXPECT_EQ(edit.Text(), "/abcd");
  EXPECT_FALSE(edit.Insert("\n"));
  edit.Reset("x\xFFy");
  edit.Right();
  edit.Right();
  EXPECT_EQ(edit.Cursor(), 2u);
  EXPECT_EQ(edit.Show(10).text, "x?y");
}

// The field shows as much as fits; the view follows the cursor and starts at the beginning
// for a value set by code.
TEST_F(LineEditTest, ALongValueScrollsInsideItsField) {
  LineEdit edit;
  edit.Reset("/usr/local/share/images/floppy.img");
  LineEdit::Shown shown = edit.Show(10);
  EXPECT_EQ(shown.text, "/usr/local");
  EXPECT_EQ(shown.cursor, 0);
  edit.End();
  shown = edit.Show(10);
  EXPECT_EQ(shown.text, "loppy.img");  // the cursor takes the last cell
  EXPECT_EQ(shown.cursor, 9);
  edit.Home();
  shown = edit.Show(10);
  EXPECT_EQ(shown.text, "/usr/local");
  // A wide character never stands half inside the field.
  edit.Reset("\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5");
  EXPECT_EQ(edit.Show(5).text, "\xE6\x97\xA5\xE6\x97\xA5");
  edit.End();
  shown = edit.Show(5);
  EXPECT_EQ(shown.text, "\xE6\x97\xA5\xE6\x97\xA5");
  EXPECT_EQ(shown.cursor, 4);
  edit.ClickAt(3);
  EXPECT_EQ(edit.Cursor(), 6u);
}

TEST(Palette, ThePageColourComesAsCloseAsTheTerminalAllows) {
  constexpr rgb_color kPage{107, 203, 205, 0};
  EXPECT_EQ(kit::text::NearestColor(kPage, 8), 6);     // cyan
  EXPECT_EQ(kit::text::NearestColor(kPage, 256), 80);  // (95, 215, 215)
  EXPECT_EQ(kit::text::NearestColor({210, 210, 210, 255}, 8), 7);
  EXPECT_EQ(kit::text::NearestColor({210, 210, 210, 255}, 256), 252);
}

}  // namespace
