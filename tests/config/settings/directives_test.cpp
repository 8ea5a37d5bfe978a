/*
 * Checks the directive table from name to row and back for each row, and holds the names the
 * writer counts as its own to a fixed list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/settings/Directives.h"

namespace {

using config::DirectiveName;

TEST(DirectivesTest, EveryNameIsFoundExactlyAndOnlyThere) {
  std::set<std::string_view> names;
  for (const DirectiveName& row : config::kDirectiveNames) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    // Compares addresses, so the lookup must give this very row, not an equal one.
    EXPECT_EQ(config::find_directive(row.name), &row);
    EXPECT_EQ(config::directive_name(row.directive), row.name);
  }
  // Near misses in case, trailing blank and length: neither a prefix such as "meg" nor an
  // extension such as "megss" may match.
  for (const char* other : {"", "Megs", "megs ", "meg", "megss", "floppyc", "#megs"}) {
    EXPECT_EQ(config::find_directive(other), nullptr) << other;
  }
}

TEST(DirectivesTest, TheWriterWritesItsOwnLinesOnly) {
  for (const char* written :
       {"floppya", "floppyb", "diskc", "boot", "megs", "cdromd", "log", "keyboard_serial_delay",
        "floppy_command_delay", "vga_update_interval", "romimage", "vgaromimage", "ips", "mouse",
        "private_colormap", "i440fxsupport", "newharddrivesupport"}) {
    EXPECT_TRUE(config::is_written_directive(written)) << written;
  }
  for (const char* other : {"diskd", "Mouse", "serial", "", "# megs"}) {
    EXPECT_FALSE(config::is_written_directive(other)) << other;
  }
}

}  // namespace
