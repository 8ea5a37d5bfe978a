/*
 * Checks which output path is chosen, first from values passed in directly and then from the
 * process's real environment.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OutputPath.h"
#include "ScopedEnvironment.h"

namespace {

// An empty variable counts as unset, a home of "/home/u/" gains no second slash, and without any
// usable home the /boot/home path is chosen even when that folder is absent.
TEST(OutputPathTest, TheVariableThenTheBootHomeFolderThenHome) {
  const struct {
    const char* output;
    bool boot_home_exists;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/x.vimborc", true, "/home/u", "/tmp/x.vimborc"},
      {"", true, "/home/u", "/boot/home/.vimborc"},
      {nullptr, true, "/home/u", "/boot/home/.vimborc"},
      {"", false, "/home/u", "/home/u/.vimborc"},
      {nullptr, false, "/home/u/", "/home/u/.vimborc"},
      {nullptr, false, "/", "/.vimborc"},
      {nullptr, false, "", "/boot/home/.vimborc"},
      {nullptr, false, nullptr, "/boot/home/.vimborc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(config::choose_output_path(c.output, c.boot_home_exists, c.home), c.expected)
        << (c.output ? c.output : "(unset)") << " " << c.boot_home_exists << " "
        << (c.home ? c.home : "(unset)");
  }
}

// The real environment: on a machine without /boot/home the default is the home folder.
TEST(OutputPathTest, ReadsTheEnvironment) {
  ScopedEnvironment env;
  env.Set("VIMBORC_OUTPUT", "/tmp/x.vimborc");
  EXPECT_EQ(config::output_path(), "/tmp/x.vimborc");
  // The variable wins with or without this folder, so only the checks that depend on HOME are
  // skipped.
  if (std::filesystem::exists("/boot/home")) GTEST_SKIP() << "/boot/home exists here";
  env.Set("VIMBORC_OUTPUT", std::nullopt);
  env.Set("HOME", "/home/someone");
  EXPECT_EQ(config::output_path(), "/home/someone/.vimborc");
}

}  // namespace
