/*
 * Checks how a configuration line is cut into fields and how those fields are cleaned. Tables of
 * lines with their expected fields feed one parameterised test, which goes through split() to
 * config::split_line. Two tests stand apart: one checks that the fields lie in the caller's own
 * buffer, which copies would hide, the other a line of 101 fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PrintLine.h"
#include "config/read/Splitter.h"

namespace {

using Fields = std::vector<std::string>;
using namespace std::string_literals;

struct SplitCase {
  std::string line;
  std::optional<Fields> fields;  // nothing: a blank line, the interpreter is not called
};

// Splits a writable copy of `line` and copies the fields out.
std::optional<Fields> split(const std::string& line) {
  // split_line works in the buffer it is given, so the const line is copied, zero bytes inside it
  // included. The final zero is not counted in the size passed on.
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  config::Fields fields;
  if (!config::split_line(buffer.data(), line.size(), fields)) return std::nullopt;
  // The fields are views into `buffer`, which dies on return, so they become strings here. An
  // empty list is still a result: ":::" gives one, a blank line gives nullopt.
  return Fields(fields.begin(), fields.end());
}

void expect_splits(const std::string& line, const std::optional<Fields>& expected) {
  EXPECT_EQ(split(line), expected) << '\'' << line << '\'';
}

void PrintTo(const SplitCase& c, std::ostream* os) { print_line(c.line, *os); }

class SplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTest, SplitsAndCleans) { expect_splits(GetParam().line, GetParam().fields); }

INSTANTIATE_TEST_SUITE_P(Blank, SplitterTest, ::testing::Values(
    SplitCase{"", std::nullopt},
    SplitCase{"   ", std::nullopt},
    SplitCase{" \t\v\f\r\n", std::nullopt}));

// A colon ends the first field, commas end the later ones. Separators directly before a field are
// skipped, but a field of blanks counts and becomes empty. In "megs:: 32" the second colon is no
// comma, so it stays in the next field: ":32".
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

// Unquoted whitespace goes from the middle of a field too, not just from its ends.
INSTANTIATE_TEST_SUITE_P(Whitespace, SplitterTest, ::testing::Values(
    SplitCase{"  floppya :  1_44 = /dev/fd0 , status = inserted",
              Fields{"floppya", "1_44=/dev/fd0", "status=inserted"}},
    SplitCase{"log: my log.txt", Fields{"log", "mylog.txt"}},
    SplitCase{"megs: 32\r", Fields{"megs", "32"}},
    SplitCase{"m\te\vg\fs:\t3 2", Fields{"megs", "32"}},
    SplitCase{"# note: a, b", Fields{"#note", "a", "b"}},
    // Bytes above 127 are not whitespace in the C locale.
    SplitCase{"log: \xa0x\x85", Fields{"log", "\xa0x\x85"}}));

// Quotes do not protect separators, yet an open quote carries over into the next field: file="a,
// b" is cut at the comma, but the blank before b survives.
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

// The lines on which a splitter is most easily wrong: a zero byte ending the text early,
// a quote left open across a separator, empty fields between commas, separators alone.
INSTANTIATE_TEST_SUITE_P(Edges, SplitterTest, ::testing::Values(
    SplitCase{"log: x\0, y"s, Fields{"log", "x"}},
    SplitCase{"\0log: x"s, std::nullopt},
    SplitCase{"  \0log: x"s, std::nullopt},
    SplitCase{"lo\"g: x", Fields{"log", " x"}},
    SplitCase{"log\r: x\r", Fields{"log", "x"}},
    SplitCase{"megs:,,,32,,,", Fields{"megs", "32"}},
    SplitCase{"boot: ,c", Fields{"boot", "", "c"}},
    SplitCase{"diskc: , , , ,", Fields{"diskc", "", "", "", ""}},
    SplitCase{":#", Fields{"#"}},
    SplitCase{",", Fields{","}},
    SplitCase{"\"", Fields{""}},
    SplitCase{"\"\"", Fields{""}},
    SplitCase{"floppyb: \" 1_44=a b\"", Fields{"floppyb", " 1_44=a b"}}));

TEST(SplitterTest, FieldsAreCleanedInPlace) {
  char line[] = "  log :  \"a b\"  ";
  config::Fields fields;
  ASSERT_TRUE(config::split_line(line, sizeof line - 1, fields));
  ASSERT_EQ(fields.count(), 2u);
  for (std::string_view field : fields) {
    EXPECT_GE(field.data(), line);
    EXPECT_LT(field.data(), line + sizeof line);
  }
  // Holds only if a zero byte follows the cleaned field in the buffer.
  EXPECT_STREQ(fields[1].data(), "a b");
}

TEST(SplitterTest, KeepsEveryFieldOfAWideLine) {
  std::string line = "a:";
  Fields expected = {"a"};
  for (int i = 0; i < 100; ++i) {
    line += std::to_string(i) + ",";
    expected.push_back(std::to_string(i));
  }
  // The comma after 99 adds no empty field.
  expect_splits(line, expected);
}

}  // namespace
