// The save's memory does not grow with the file it replaces or its backup: an 8 GiB
// sparse target or backup (no disk space used) is saved over with a peak of a few
// megabytes more than the process had. Prints the figures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "PeakMemory.h"
#include "config/save/SaveFile.h"
#include "TempDir.h"

namespace {

constexpr off_t kHuge = off_t{8} << 30;
static_assert(sizeof(off_t) == 8, "the build sets _FILE_OFFSET_BITS=64");
constexpr long kMostGrowthKiB = 64 * 1024;

TEST(SaveMemoryTest, HugeSparseFilesAreSavedInBoundedMemory) {
  const struct {
    const char* what;
    bool huge_target, huge_backup, linked;
  } cases[] = {
      {"huge target, replaced", true, false, false},
      {"huge target, written in place", true, false, true},
      {"huge backup", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / ".vimborc";
    write_file(path, "megs: 16\n");
    if (c.huge_target) {
      ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
    }
    if (c.huge_backup) {
      write_file(path + ".bak", "");
      ASSERT_EQ(::truncate((path + ".bak").c_str(), kHuge), 0);
    }
    if (c.linked) {
      ASSERT_EQ(::link(path.c_str(), (dir / "other").c_str()), 0);
    }
    const long growth =
        peak_growth_kib([&path] { return config::save_file(path, "megs: 32\n").ok; });
    std::printf("%s: peak memory %ld KiB above the start of the save\n", c.what, growth);
    ASSERT_GE(growth, 0) << "the save failed";
    EXPECT_LT(growth, kMostGrowthKiB);
    EXPECT_EQ(read_file(path), "megs: 32\n");
    if (c.huge_target) {
      EXPECT_EQ(info_of(path + ".bak").st_size, kHuge);
    }
  }
}

}  // namespace
