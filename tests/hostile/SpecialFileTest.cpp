// Candidates that are no readable regular file: each counts as a file that could not be
// opened, and the reading moves on to the next candidate without blocking.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

#include "ResourceSandbox.h"
#include "config/settings/Settings.h"
#include "Watchdog.h"

namespace {

using namespace std::chrono_literals;

const std::string kTryingHome = "could not open file '.vimborc', trying home directory.\n";

struct SpecialCase {
  const char* name;
  std::function<int(const char* path)> make;  // 0 on success, as the system calls
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

const SpecialCase kSpecialCases[] = {
    {"directory", [](const char* path) { return ::mkdir(path, 0755); }},
    // Opening a FIFO without a writer blocks unless the reader takes care.
    {"fifo", [](const char* path) { return ::mkfifo(path, 0644); }},
    // An endless device: reading it to its end would never finish.
    {"zero_device", [](const char* path) { return ::symlink("/dev/zero", path); }},
    // Opens as a regular file, but its first read fails.
    {"unreadable_from_start", [](const char* path) { return ::symlink("/proc/self/mem", path); }},
    {"dangling_link", [](const char* path) { return ::symlink("missing", path); }},
};

class SpecialFileTest : public ::testing::TestWithParam<SpecialCase> {
 protected:
  static ResourceSandbox::Reading GuardedRead() {
    const Watchdog watchdog("reading a special file", 10s);
    return ResourceSandbox::Read();
  }

  ResourceSandbox sandbox_;
};

TEST_P(SpecialFileTest, InTheWorkingDirectoryTheHomeFileIsUsed) {
  ASSERT_EQ(GetParam().make(sandbox_.WorkFile().c_str()), 0);
  sandbox_.WriteHomeFile("megs: 3\n");
  const ResourceSandbox::Reading reading = GuardedRead();
  EXPECT_EQ(reading.result, config::ReadResult::kRead);
  EXPECT_EQ(reading.messages, kTryingHome + "# using rc file '" + sandbox_.HomeFile() + "'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "3");
}

TEST_P(SpecialFileTest, InTheHomeDirectoryNothingIsRead) {
  ASSERT_EQ(GetParam().make(sandbox_.HomeFile().c_str()), 0);
  const ResourceSandbox::Reading reading = GuardedRead();
  EXPECT_EQ(reading.result, config::ReadResult::kNoFile);
  EXPECT_EQ(reading.messages,
            kTryingHome + "could not open file '" + sandbox_.HomeFile() + "'.\n");
}

INSTANTIATE_TEST_SUITE_P(Candidates, SpecialFileTest, ::testing::ValuesIn(kSpecialCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr int kCannotDrop = 77;
constexpr int kCanStillRead = 78;

// Runs `work` in a child process without the rights to read a mode-000 file: as root it
// first becomes the unprivileged user 65534. Gives the child's text, or nothing when no
// such child could be made.
std::optional<std::string> run_unprivileged(const std::function<std::string()>& work) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(kCannotDrop);
    if (::access(".vimborc", R_OK) == 0) _exit(kCanStillRead);
    const std::string text = work();
    const bool written = ::write(pipe_ends[1], text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
    _exit(written ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) == kCannotDrop || WEXITSTATUS(status) == kCanStillRead) {
    return std::nullopt;
  }
  return text;
}

TEST(UnreadableFileTest, AFileWithoutReadPermissionCountsAsNotOpened) {
  ResourceSandbox sandbox;
  sandbox.WriteWorkFile("megs: 1\n");
  sandbox.WriteHomeFile("megs: 2\n");
  ASSERT_EQ(::chmod(sandbox.WorkFile().c_str(), 0), 0);
  ASSERT_EQ(::chmod(sandbox.HomeFile().c_str(), 0644), 0);  // whatever the umask made it
  // The unprivileged user must still reach both candidates.
  for (const std::string& dir : {sandbox.root(), sandbox.work(), sandbox.home()}) {
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  }
  const std::optional<std::string> seen = run_unprivileged([] {
    const ResourceSandbox::Reading reading = ResourceSandbox::Read();
    return reading.messages + "megs " + MEGS_RAM.Text();
  });
  if (!seen) GTEST_SKIP() << "no process without the right to read the file could be made";
  EXPECT_EQ(*seen, kTryingHome + "# using rc file '" + sandbox.HomeFile() + "'.\nmegs 2");
}

}  // namespace
