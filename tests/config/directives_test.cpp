#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Directives.h"

namespace {

using config::Directive;
using config::DirectiveName;

TEST(DirectivesTest, EveryNameIsFoundExactlyAndOnlyThere) {
  std::set<std::string_view> names;
  for (const DirectiveName& row : config::kDirectiveNames) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    EXPECT_EQ(config::find_directive(row.name), &row);
    EXPECT_EQ(config::directive_name(row.directive), row.name);
  }
  for (const char* other : {"", "Megs", "megs ", "meg", "megss", "floppyc", "#megs"}) {
    EXPECT_EQ(config::find_directive(other), nullptr) << other;
  }
}

// A new name joins by being added to the table: names of every length and last letter,
// those of the table among them, are all found, with nothing else to change.
TEST(DirectivesTest, ANameAddedToTheTableIsFoundWithoutAnyOtherChange) {
  std::vector<DirectiveName> table(config::kDirectiveNames.begin(),
                                   config::kDirectiveNames.end());
  // Same length and last letter as names already there, and a prefix of one of them.
  for (const char* added : {"floppyc", "mousee", "serial", "diske", "flop", "speaker"}) {
    table.push_back({Directive::kMouse, added, false});
  }
  for (const DirectiveName& row : table) {
    const DirectiveName* found = config::find_directive(row.name, table);
    ASSERT_NE(found, nullptr) << row.name;
    EXPECT_EQ(found->name, row.name);
  }
}

TEST(DirectivesTest, TheWriterWritesItsOwnLinesOnly) {
  for (const char* written : {"floppya", "floppyb", "diskc", "boot", "megs", "cdromd", "log",
                              "romimage", "vgaromimage", "ips", "mouse", "private_colormap",
                              "i440fxsupport", "newharddrivesupport"}) {
    EXPECT_TRUE(config::is_written_directive(written)) << written;
  }
  for (const char* other : {"diskd", "Mouse", "serial", "", "# megs"}) {
    EXPECT_FALSE(config::is_written_directive(other)) << other;
  }
}

}  // namespace
