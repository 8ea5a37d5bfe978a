/*
 * Feeds lines to the splitter and compares the fields it gives, running each case through every
 * scan form this processor offers, so that the forms must agree. The splitter changes the line it
 * is given and its fields point into it, so the helper works on a copy and turns the fields into
 * strings before that copy goes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PrintLine.h"
#include "Splitter.h"

namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
  const char* line;
  std::optional<Fields> fields;  // nothing: a blank line, the interpreter is not called
};

// Splits a writable copy of `line` through `form` and copies the fields out.
std::optional<Fields> split(const std::string& line, config::ScanForm form) {
  std::vector<char> buffer(line.begin(), line.end());
  // The terminator is in the buffer but not in the length passed on.
  buffer.push_back('\0');
  config::FieldList fields;
  if (!config::split_line_with(form, buffer.data(), line.size(), fields)) return std::nullopt;
  return Fields(fields.begin(), fields.end());
}

// Each form this processor can run gives `line` the fields `expected`.
void expect_every_form_splits(const std::string& line, const std::optional<Fields>& expected) {
  for (config::ScanForm form : config::available_scan_forms()) {
    EXPECT_EQ(split(line, form), expected)
        << "form " << static_cast<int>(form) << ": '" << line << '\'';
  }
}

void PrintTo(const SplitCase& c, std::ostream* os) { print_line(c.line, *os); }

class SplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTest, SplitsAndCleans) {
  expect_every_form_splits(GetParam().line, GetParam().fields);
}

// A blank line gives no result at all, unlike ":::" below, which gives an empty list of fields.
INSTANTIATE_TEST_SUITE_P(Blank, SplitterTest, ::testing::Values(
    SplitCase{"", std::nullopt},
    SplitCase{"   ", std::nullopt},
    SplitCase{" \t\v\f\r\n", std::nullopt}));

// Colons before the name are skipped, the next one ends it, and only then do commas split: "megs
// 32, 64" has no colon and stays whole. A run of commas counts as one. Blanks go after the
// splitting, so "a: 1 , , 2" has an empty field between 1 and 2, while "floppya:,,1_44=x,," has
// none.
INSTANTIATE_TEST_SUITE_P(Separators, SplitterTest, ::testing::Values(
    SplitCase{"floppya: 1_44=/dev/fd0, status=inserted",
              Fields{"floppya", "1_44=/dev/fd0", "status=inserted"}},
    SplitCase{"megs 32", Fields{"megs32"}},
    SplitCase{"megs 32, 64", Fields{"megs32,64"}},
    SplitCase{":::", Fields{}},
    SplitCase{"::megs:32", Fields{"megs", "32"}},
    SplitCase{"floppya:,,1_44=x,,", Fields{"floppya", "1_44=x"}},
    SplitCase{"megs: ", Fields{"megs", ""}},
    SplitCase{"megs:", Fields{"megs"}},
    SplitCase{"megs:: 32", Fields{"megs", ":32"}},
    SplitCase{"a: b:c, d", Fields{"a", "b:c", "d"}},
    SplitCase{"a: 1 , , 2", Fields{"a", "1", "", "2"}},
    SplitCase{" :x", Fields{"", "x"}}));

// Whitespace goes from inside a field as well as from its ends, and a line starting with "#" is
// split like the others.
INSTANTIATE_TEST_SUITE_P(Whitespace, SplitterTest, ::testing::Values(
    SplitCase{"  floppya :  1_44 = /dev/fd0 , status = inserted",
              Fields{"floppya", "1_44=/dev/fd0", "status=inserted"}},
    SplitCase{"log: my log.txt", Fields{"log", "mylog.txt"}},
    SplitCase{"megs: 32\r", Fields{"megs", "32"}},
    SplitCase{"m\te\vg\fs:\t3 2", Fields{"megs", "32"}},
    SplitCase{"# note: a, b", Fields{"#note", "a", "b"}},
    // Bytes above 127 are not whitespace in the C locale.
    SplitCase{"log: \xa0x\x85", Fields{"log", "\xa0x\x85"}}));

// Quotes are dropped and keep the whitespace between them, but do not stop a separator from
// splitting. The quoted state carries over to the next field: in file="a, b" the comma splits, and
// " b" keeps its blank. A quote never closed lasts to the end of the line.
INSTANTIATE_TEST_SUITE_P(Quotes, SplitterTest, ::testing::Values(
    SplitCase{"log: \"my log.txt\"", Fields{"log", "my log.txt"}},
    SplitCase{"romimage: file=\"a, b\"", Fields{"romimage", "file=a", " b"}},
    SplitCase{"log: \"a:b\"", Fields{"log", "a:b"}},
    SplitCase{"\"my dir\"ective: x", Fields{"my directive", "x"}},
    SplitCase{"log: \"\"", Fields{"log", ""}},
    SplitCase{"log: \"a \"\" b\"", Fields{"log", "a  b"}},
    SplitCase{"a: \"x, y, z", Fields{"a", "x", " y", " z"}},
    SplitCase{"\"a : b\"", Fields{"a ", " b"}},
    SplitCase{"megs: \"32\r\"", Fields{"megs", "32\r"}}));

TEST(SplitterTest, FieldsAreCleanedInPlace) {
  char line[] = "  log :  \"a b\"  ";
  config::FieldList fields;
  ASSERT_TRUE(config::split_line(line, sizeof line - 1, fields));
  ASSERT_EQ(fields.size(), 2u);
  for (std::string_view field : fields) {
    EXPECT_GE(field.data(), line);
    EXPECT_LT(field.data(), line + sizeof line);
  }
  // Reading through `data()` as a C string works only because the splitter leaves a terminator
  // right after the cleaned field.
  EXPECT_STREQ(fields[1].data(), "a b");
}

// Makes 101 fields in 292 characters. The last comma adds no empty field.
TEST(SplitterTest, KeepsEveryFieldOfAWideLine) {
  std::string line = "a:";
  Fields expected = {"a"};
  for (int i = 0; i < 100; ++i) {
    line += std::to_string(i) + ",";
    expected.push_back(std::to_string(i));
  }
  expect_every_form_splits(line, expected);
}

// The order of the list matters: the table form comes first and the chosen one last.
TEST(SplitterTest, SplitsThroughTheFormChosenForThisProcessor) {
  const std::vector<config::ScanForm> forms = config::available_scan_forms();
  EXPECT_EQ(forms.front(), config::ScanForm::kTable);
  EXPECT_EQ(forms.back(), config::chosen_scan_form());
}

}  // namespace
