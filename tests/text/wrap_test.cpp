// Alert texts broken into the lines of a box.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "ui/kit/text/TextWrap.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Wrap, BetweenWordsAtLineBreaksAndInsideLongWords) {
  // A null result means the system lacks this locale, and the test stops before the multi-byte
  // case.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  struct Case {
    const char* text;
    int width;
    Lines expected;
  };
  // Widths count columns, not bytes: at width 4 the accented word takes 3 columns in 5 bytes, and
  // two of the wide characters fill a line. The tail of a split word shares its line with the next
  // word, and empty text still gives one line.
  const Case cases[] = {
      {"Could not save the file.", 12, {"Could not", "save the", "file."}},
      {"one\n\ntwo", 20, {"one", "", "two"}},
      {"see /a/very/long/path/x now", 8, {"see", "/a/very/", "long/pat", "h/x now"}},
      {"\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 4,
       {"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x97\xA5", "\xE6\x97\xA5"}},
      {"", 10, {""}},
      {"two  spaces stay", 12, {"two  spaces", "stay"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::text::Wrap(c.text, c.width), c.expected) << c.text;
}

}  // namespace
