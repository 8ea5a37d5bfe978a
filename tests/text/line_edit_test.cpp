// Editing one field's text: keys on UTF-8 text, what is dropped from typed text, and how a
// long value scrolls inside its field.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ui/kit/text/LineEdit.h"
#include "ui/kit/text/Palette.h"
#include "ui/kit/text/Utf8.h"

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
  // A wide character under the cursor at the field's right edge is shown whole.
  edit.Reset("x\xE6\x97\xA5\xE5\x90\x8D\xE6\x97\xA5");
  edit.Right();
  edit.Right();
  shown = edit.Show(4);
  EXPECT_EQ(shown.text, "\xE6\x97\xA5\xE5\x90\x8D");
  EXPECT_EQ(shown.cursor, 2);
}

// A combining mark, a variation selector and a joined emoji sequence are each one
// character: one Right passes it, one Backspace removes it whole, and its width is that of
// its code points together.
TEST_F(LineEditTest, CharactersAreWhatTheUserSees) {
  const std::string e_accent = "e\xCC\x81";                 // e + combining acute
  const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";      // heart + variation selector
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                             "\xF0\x9F\x91\xA7";             // man ZWJ woman ZWJ girl
  struct Case {
    const char* what;
    std::string character;
    int width;
  };
  const Case cases[] = {{"a combining mark", e_accent, 1},
                        {"a variation selector", heart, 1},
                        {"a joined emoji sequence", family, 6},
                        {"marks after a wide character", "\xE6\x97\xA5\xCC\x81\xCC\x82", 2},
                        {"a flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 2},
                        {"an emoji with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4},
                        {"a Devanagari vowel sign", "\xE0\xA4\x95\xE0\xA4\xBF", 2},
                        {"a Hangul syllable in jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 2}};
  for (const Case& c : cases) {
    const std::string text = "a" + c.character + "b";
    EXPECT_EQ(kit::text::CellWidth(c.character), c.width) << c.what;
    LineEdit edit;
    edit.Reset(text);
    edit.Right();
    edit.Right();
    EXPECT_EQ(edit.Cursor(), 1 + c.character.size()) << c.what;
    edit.Left();
    EXPECT_EQ(edit.Cursor(), 1u) << c.what;
    edit.Right();
    EXPECT_TRUE(edit.Backspace());
    EXPECT_EQ(edit.Text(), "ab") << c.what;
    edit.Reset(text);
    edit.Right();
    EXPECT_TRUE(edit.Delete());
    EXPECT_EQ(edit.Text(), "ab") << c.what;
  }
  // Flags in a row pair their regional indicators from the first on, going back too.
  const std::string flags = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
                            "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9";  // FR DE IT
  LineEdit row;
  row.Reset(flags);
  row.End();
  row.Left();
  EXPECT_EQ(row.Cursor(), 16u);
  EXPECT_TRUE(row.Backspace());
  EXPECT_EQ(row.Text(), flags.substr(0, 8) + flags.substr(16));
  row.Right();
  EXPECT_EQ(row.Cursor(), 16u);
  // A mark typed after a letter joins it, and the cursor stays after the whole character.
  LineEdit edit;
  edit.Reset("e\xCC\x81");
  EXPECT_TRUE(edit.Insert("x"));
  edit.Reset("\xCC\x81x");
  EXPECT_TRUE(edit.Insert("e"));
  EXPECT_EQ(edit.Cursor(), 3u);
  // Invalid bytes stay characters of their own, next to marks and joiners.
  edit.Reset("\x80\xCC\x81\xE2\x80\x8D\xFF");
  edit.End();
  edit.Left();
  EXPECT_EQ(edit.Cursor(), 6u);
  edit.Left();
  EXPECT_EQ(edit.Cursor(), 1u);
  edit.Left();
  EXPECT_EQ(edit.Cursor(), 0u);
}

// Word keys stop at the start and end of letters and digits; a path's slashes and dots,
// and spaces, lie between words.
TEST_F(LineEditTest, WordKeys) {
  struct Case {
    const char* what;
    void (*act)(LineEdit&);
    size_t from;
    std::string text;
    size_t cursor;
  };
  const std::string path = "/usr/l\xC3\xB6" "cal/x.img";
  const Case cases[] = {
      {"Ctrl+Left from the end", [](LineEdit& e) { e.WordLeft(); }, path.size(), path, 14},
      {"Ctrl+Left twice", [](LineEdit& e) { e.WordLeft(); e.WordLeft(); }, path.size(), path,
       12},
      {"Ctrl+Left over a non-ASCII letter", [](LineEdit& e) { e.WordLeft(); }, 12, path, 5},
      {"Ctrl+Right from the start", [](LineEdit& e) { e.WordRight(); }, 0, path, 4},
      {"Ctrl+Right at the end", [](LineEdit& e) { e.WordRight(); }, path.size(), path,
       path.size()},
      {"Ctrl+W", [](LineEdit& e) { e.DeleteWordBefore(); }, 12, "/usr/x.img", 5},
      {"Ctrl+W over what lies between", [](LineEdit& e) { e.DeleteWordBefore(); }, 5,
       "/l\xC3\xB6" "cal/x.img", 1},
      {"Ctrl+K", [](LineEdit& e) { e.KillToEnd(); }, 5, "/usr/", 5},
      {"Ctrl+U", [](LineEdit& e) { e.KillToStart(); }, 5, "l\xC3\xB6" "cal/x.img", 0},
  };
  for (const Case& c : cases) {
    LineEdit edit;
    edit.Reset(path);
    edit.End();
    while (edit.Cursor() > c.from) edit.Left();
    ASSERT_EQ(edit.Cursor(), c.from) << c.what;
    c.act(edit);
    EXPECT_EQ(edit.Text(), c.text) << c.what;
    EXPECT_EQ(edit.Cursor(), c.cursor) << c.what;
  }
}

TEST(Palette, ThePageColourComesAsCloseAsTheTerminalAllows) {
  constexpr rgb_color kPage{107, 203, 205, 0};
  EXPECT_EQ(kit::text::NearestColor(kPage, 8), 6);     // cyan
  EXPECT_EQ(kit::text::NearestColor(kPage, 256), 80);  // (95, 215, 215)
  EXPECT_EQ(kit::text::NearestColor({210, 210, 210, 255}, 8), 7);
  EXPECT_EQ(kit::text::NearestColor({210, 210, 210, 255}, 256), 252);
}

}  // namespace

namespace {

// A selected text is replaced by what is typed or pasted and emptied by every deleting key;
// a key that moves ends the selection without changing the text, the ones that move left
// at its start, the others at its end.
TEST_F(LineEditTest, ASelectedTextIsReplacedOrLeftWhole) {
  struct Case {
    const char* what;
    bool (*act)(LineEdit&);  // whether the text changed
    std::string text;
    size_t cursor;
    bool changed;
  };
  const Case cases[] = {
      {"typed", [](LineEdit& e) { return e.Insert("64"); }, "64", 2, true},
      {"Backspace", [](LineEdit& e) { return e.Backspace(); }, "", 0, true},
      {"Delete", [](LineEdit& e) { return e.Delete(); }, "", 0, true},
      {"Ctrl+U", [](LineEdit& e) { return e.KillToStart(); }, "", 0, true},
      {"Ctrl+K", [](LineEdit& e) { return e.KillToEnd(); }, "", 0, true},
      {"Ctrl+W", [](LineEdit& e) { return e.DeleteWordBefore(); }, "", 0, true},
      {"Left", [](LineEdit& e) { e.Left(); return false; }, "a\xC3\xA9z", 0, false},
      {"Ctrl+Left", [](LineEdit& e) { e.WordLeft(); return false; }, "a\xC3\xA9z", 0, false},
      {"Home", [](LineEdit& e) { e.Home(); return false; }, "a\xC3\xA9z", 0, false},
      {"Right", [](LineEdit& e) { e.Right(); return false; }, "a\xC3\xA9z", 4, false},
      {"Ctrl+Right", [](LineEdit& e) { e.WordRight(); return false; }, "a\xC3\xA9z", 4, false},
      {"End", [](LineEdit& e) { e.End(); return false; }, "a\xC3\xA9z", 4, false},
      {"a click", [](LineEdit& e) { e.ClickAt(1); return false; }, "a\xC3\xA9z", 1, false},
  };
  for (const Case& c : cases) {
    for (const bool at_end : {false, true}) {  // where the cursor stood in the selection
      LineEdit edit;
      edit.Reset("a\xC3\xA9z");
      if (at_end) edit.End();
      edit.SelectAll();
      ASSERT_TRUE(edit.Show(10).selected) << c.what;
      EXPECT_EQ(c.act(edit), c.changed) << c.what;
      EXPECT_EQ(edit.Text(), c.text) << c.what;
      EXPECT_EQ(edit.Cursor(), c.cursor) << c.what << (at_end ? ", from the end" : "");
      EXPECT_FALSE(edit.Selected()) << c.what;
    }
  }
  LineEdit kept;
  kept.Reset("ab");
  kept.SelectAll();
  EXPECT_FALSE(kept.Insert("\r\n"));
  EXPECT_TRUE(kept.Selected()) << "a paste of line breaks alone replaced the selection";
  EXPECT_TRUE(kept.Insert("c"));
  EXPECT_EQ(kept.Text(), "c");
  LineEdit empty;
  empty.Reset("");
  empty.SelectAll();
  EXPECT_FALSE(empty.Selected()) << "an empty field has nothing to select";
}

}  // namespace
