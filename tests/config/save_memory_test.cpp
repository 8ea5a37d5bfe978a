// The save's memory does not grow with the file it replaces or its backup: an 8 GiB
// sparse target or backup (no disk space used) is saved over with a peak of a few
// megabytes more than the process had. Prints the figures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "SaveFile.h"
#include "TempDir.h"

namespace {

constexpr off_t kHuge = 8LL << 30;
constexpr long kMostGrowthKiB = 64 * 1024;

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Runs the save in a child whose peak resident size was reset just before; gives how far
// the peak rose above what the child held then, in KiB, or -1 when the save failed.
long save_growth_kib(const std::string& path) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the present size
    const long before = status_kib("VmRSS");
    const bool saved = config::save_file(path, "megs: 32\n").ok;
    const long growth = saved ? status_kib("VmHWM") - before : -1;
    const ssize_t written = ::write(ends[1], &growth, sizeof growth);
    ::_exit(written == sizeof growth ? 0 : 1);
  }
  ::close(ends[1]);
  long growth = -1;
  if (::read(ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return growth;
}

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
    const long growth = save_growth_kib(path);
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
