/*
 * Checks which file a save writes to. The first test runs the bare choice over a table of inputs;
 * the second goes through the reader, whose record of the file it opened outlives the call and
 * decides the path later. Its steps therefore depend on their order, each parse replacing what the
 * one before it noted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "config/save/OutputPath.h"
#include "config/read/Reader.h"
#include "ScopedEnvironment.h"
#include "config/settings/Settings.h"
#include "TempDir.h"

namespace {

TEST(OutputPathTest, TheVariableThenTheFileReadThenTheBootHomeFolderThenHome) {
  const std::string read = "/work/project/.vimborc";
  // `output` and `home` are pointers so that a case can tell an unset variable (null) from an
  // empty one; both are expected to count as not given.
  const struct {
    const char* output;
    std::string file_read;
    bool boot_home_exists;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/x.vimborc", read, true, "/home/u", "/tmp/x.vimborc"},
      {"/tmp/x.vimborc", "", false, "/home/u", "/tmp/x.vimborc"},
      {"", read, true, "/home/u", "/work/project/.vimborc"},
      {nullptr, read, false, "/home/u", "/work/project/.vimborc"},
      {nullptr, read, false, nullptr, "/work/project/.vimborc"},
      {"", "", true, "/home/u", "/boot/home/.vimborc"},
      {nullptr, "", true, "/home/u", "/boot/home/.vimborc"},
      {"", "", false, "/home/u", "/home/u/.vimborc"},
      {nullptr, "", false, "/home/u/", "/home/u/.vimborc"},
      {nullptr, "", false, "/", "/.vimborc"},
      {nullptr, "", false, "", "/boot/home/.vimborc"},
      {nullptr, "", false, nullptr, "/boot/home/.vimborc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(config::choose_output_path(c.output, c.file_read, c.boot_home_exists, c.home),
              c.expected)
        << (c.output ? c.output : "(unset)") << " '" << c.file_read << "' "
        << c.boot_home_exists << " " << (c.home ? c.home : "(unset)");
  }
}

// Through the reader: the file of the working directory, read by its relative name, is
// written by its absolute one, also after the working directory changed; with no file
// read (on a machine without /boot/home) the home folder's is written.
TEST(OutputPathTest, WritesTheFileTheReaderOpened) {
  TempDir work;
  TempDir home;
  TempDir elsewhere;
  ScopedEnvironment env;
  env.Chdir(work.path());
  env.Set("HOME", home.path());
  // A value inherited from the caller's environment would win over the file read.
  env.Set("VIMBORC_OUTPUT", std::nullopt);
  std::ostringstream err;

  write_file(work / ".vimborc", "megs: 16\n");
  write_file(home / ".vimborc", "megs: 64\n");
  ASSERT_EQ(config::parse_vimborc(err), config::ReadResult::kRead);
  env.Chdir(elsewhere.path());
  // canonical() resolves links on the way to the temporary folder, which the expected absolute
  // path must not contain.
  EXPECT_EQ(config::output_path(), (std::filesystem::canonical(work.path()) / ".vimborc").string());

  env.Set("VIMBORC_OUTPUT", "/tmp/x.vimborc");
  EXPECT_EQ(config::output_path(), "/tmp/x.vimborc");
  env.Set("VIMBORC_OUTPUT", std::nullopt);

  // The working directory is now `elsewhere`, which has no .vimborc, so this parse falls through
  // to the home file.
  ASSERT_EQ(config::parse_vimborc(err), config::ReadResult::kRead);
  EXPECT_EQ(config::output_path(), home / ".vimborc");

  std::filesystem::remove(home / ".vimborc");
  ASSERT_EQ(config::parse_vimborc(err), config::ReadResult::kNoFile);
  EXPECT_EQ(config::file_in_use(), "");
  config::reset_settings();
  // The skip comes last because it leaves the test: the checks above hold on any machine, and the
  // settings are already reset.
  if (std::filesystem::exists("/boot/home")) GTEST_SKIP() << "/boot/home exists here";
  EXPECT_EQ(config::output_path(), home / ".vimborc");
}

}  // namespace
