#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "AllSettings.h"
#include "FakeReads.h"
#include "FaultOps.h"
#include "config/read/KeptLines.h"
#include "PeakMemory.h"
#include "config/read/Reader.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

namespace {

using config::ReadResult;

// A working directory and a home directory of its own for every test.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Chdir(work_.path());
    env_.Set("HOME", home_.path());
    config::reset_settings();
    config::store_floppy_start_values();
  }
  void TearDown() override { config::reset_settings(); }

  // Runs the reader, checks its result and gives what it wrote to standard error.
  std::string Read(ReadResult expected) {
    std::ostringstream err;
    EXPECT_EQ(config::parse_vimborc(err), expected);
    return err.str();
  }
  std::string HomeFile() const { return home_ / ".vimborc"; }

  TempDir work_;
  TempDir home_;
  ScopedEnvironment env_;
};

TEST_F(ReaderTest, TheWorkingDirectoryComesFirst) {
  write_file(".vimborc", "megs: 16\n");
  write_file(HomeFile(), "megs: 64\nips: 1\n");
  EXPECT_EQ(Read(ReadResult::kRead), "# using rc file '.vimborc'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "16");
  EXPECT_TRUE(DELAY_IPS.IsAbsent());
  EXPECT_EQ(config::vimborc_path, ".vimborc");
}

TEST_F(ReaderTest, TheHomeDirectoryComesSecond) {
  write_file(HomeFile(), "megs: 64\n");
  EXPECT_EQ(Read(ReadResult::kRead),
            "could not open file '.vimborc', trying home directory.\n"
            "# using rc file '" + HomeFile() + "'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "64");
  EXPECT_EQ(config::vimborc_path, HomeFile());
}

TEST_F(ReaderTest, WithNeitherFileTheSettingsKeepTheirStartState) {
  EXPECT_EQ(Read(ReadResult::kNoFile),
            "could not open file '.vimborc', trying home directory.\n"
            "could not open file '" + HomeFile() + "'.\n");
  EXPECT_EQ(present_settings().size(), 6u);
  EXPECT_EQ(config::vimborc_path, HomeFile());
}

TEST_F(ReaderTest, AMissingHomeIsReportedBeforeAnyFileIsTried) {
  write_file(".vimborc", "megs: 16\n");
  env_.Set("HOME", std::nullopt);
  EXPECT_EQ(Read(ReadResult::kNoHome), "could not get environment variable 'HOME'.\n");
  EXPECT_TRUE(MEGS_RAM.IsAbsent());
}

TEST_F(ReaderTest, TheHomePathIsNotNormalised) {
  env_.Set("HOME", home_.path() + "/");
  write_file(HomeFile(), "megs: 8\n");
  EXPECT_EQ(Read(ReadResult::kRead),
            "could not open file '.vimborc', trying home directory.\n"
            "# using rc file '" + home_.path() + "//.vimborc'.\n");
}

TEST_F(ReaderTest, ALongHomeWorks) {
  std::string deep = home_.path();
  for (int i = 0; i < 12; ++i) {
    deep += "/" + std::string(60, 'd');
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
  }
  env_.Set("HOME", deep);
  write_file(deep + "/.vimborc", "megs: 8\n");
  Read(ReadResult::kRead);
  EXPECT_STREQ(MEGS_RAM.Text(), "8");
  EXPECT_EQ(config::vimborc_path, deep + "/.vimborc");
}

TEST_F(ReaderTest, AnEmptyFileOnlyNamesTheFile) {
  write_file(".vimborc", "");
  EXPECT_EQ(Read(ReadResult::kRead), "# using rc file '.vimborc'.\n");
  EXPECT_EQ(present_settings().size(), 6u);
}

// A directory or a FIFO named ".vimborc" is passed over like a missing file, without waiting.
TEST_F(ReaderTest, ACandidateThatIsNoRegularFileCountsAsNotOpened) {
  write_file(HomeFile(), "megs: 64\n");
  ASSERT_EQ(::mkdir(".vimborc", 0755), 0);
  const std::string expected = "could not open file '.vimborc', trying home directory.\n"
                               "# using rc file '" + HomeFile() + "'.\n";
  EXPECT_EQ(Read(ReadResult::kRead), expected);
  ASSERT_EQ(::rmdir(".vimborc"), 0);
  ASSERT_EQ(::mkfifo(".vimborc", 0644), 0);
  EXPECT_EQ(Read(ReadResult::kRead), expected);
  EXPECT_STREQ(MEGS_RAM.Text(), "64");
}

// In a folder others may write (such as /tmp), another user's ".vimborc", or their link
// to a file of root's, is not read: the home file is, as if it could not be opened.
TEST_F(ReaderTest, AnotherUsersFileInTheWorkingDirectoryIsNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's files";
  constexpr uid_t kOther = 65534;
  write_file(HomeFile(), "megs: 64\n");
  const std::string expected = "not reading file '.vimborc', which another user owns, "
                               "trying home directory.\n"
                               "# using rc file '" + HomeFile() + "'.\n";
  write_file(".vimborc", "megs: 16\n");
  ASSERT_EQ(::chown(".vimborc", kOther, kOther), 0);
  EXPECT_EQ(Read(ReadResult::kRead), expected);
  EXPECT_STREQ(MEGS_RAM.Text(), "64");

  // The user's own link to a file another user owns, and another user's link to root's.
  ASSERT_EQ(::rename(".vimborc", "theirs"), 0);
  ASSERT_EQ(::symlink("theirs", ".vimborc"), 0);
  EXPECT_EQ(Read(ReadResult::kRead), expected);
  ASSERT_EQ(::unlink(".vimborc"), 0);
  write_file("roots", "megs: 8\n");
  ASSERT_EQ(::symlink("roots", ".vimborc"), 0);
  ASSERT_EQ(::lchown(".vimborc", kOther, kOther), 0);
  EXPECT_EQ(Read(ReadResult::kRead), expected);

  // Root's own link to root's file is read.
  ASSERT_EQ(::lchown(".vimborc", 0, 0), 0);
  EXPECT_EQ(Read(ReadResult::kRead), "# using rc file '.vimborc'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "8");
}

TEST_F(ReaderTest, LinesAreTakenWholeAndEndAtALineFeedOrAZeroByte) {
  const std::string at_limit(505, 'L');  // "log: " and these make 510 characters
  const std::string long_value(5000, 'v');
  write_file(".vimborc", "megs: 32\r\n"
                         "\n   \t\n"
                         "log: " + at_limit + "\n"
                         "vgaromimage: " + long_value + "\n" +
                         std::string("ips: 5\0, more, fields\n", 22) +
                         std::string("\0megs: 99\n", 10) +
                         "floppy_command_delay: 7");
  EXPECT_EQ(Read(ReadResult::kRead), "# using rc file '.vimborc'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "32");
  EXPECT_EQ(LOG_FILE.Text(), at_limit);
  EXPECT_EQ(VGA_ROM.Text(), long_value);
  EXPECT_STREQ(DELAY_IPS.Text(), "5");
  EXPECT_STREQ(DELAY_FLP.Text(), "7");
}

TEST_F(ReaderTest, DiagnosticsFollowTheFileName) {
  write_file(".vimborc", "# settings\nmegs: 32, 64\nboot: x\n");
  EXPECT_EQ(Read(ReadResult::kRead),
            "# using rc file '.vimborc'.\n"
            ".vimborc: megs directive: wrong # args.\n"
            ".vimborc: boot directive with unknown boot device 'x'.\n"
            "          use 'a', or 'c'.\n");
}

// Each call the reading makes on files goes through the seam: when it fails, neither
// candidate is read.
TEST_F(ReaderTest, AFailedFileCallOfTheReadingIsAFileNotOpened) {
  write_file(".vimborc", "megs: 16\n");
  write_file(HomeFile(), "megs: 64\n");
  for (const FaultOps::Call call : {FaultOps::Call::kStat, FaultOps::Call::kOpenToRead,
                                    FaultOps::Call::kRead}) {
    SCOPED_TRACE(static_cast<int>(call));
    FaultOps ops;
    ops.Fail(call, EIO);
    std::ostringstream err;
    EXPECT_EQ(config::parse_vimborc(err, ops), ReadResult::kNoFile);
    EXPECT_TRUE(MEGS_RAM.IsAbsent());
  }
}

// What was read before the error stays, the lines a save keeps among it too.
TEST_F(ReaderTest, AReadErrorEndsReadingAndKeepsWhatWasRead) {
  const std::string lines = "megs: 32\ncpu: 1\nips: 4\n";
  write_file(".vimborc", lines + "log: x\nsb16: 1\n");
  FakeReads reads;
  reads.FailAfter(lines.size());
  std::ostringstream err;
  EXPECT_EQ(config::parse_vimborc(err, reads), ReadResult::kStopped);
  EXPECT_EQ(err.str(),
            "# using rc file '.vimborc'.\n"
            "could not read file '.vimborc'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "32");
  EXPECT_STREQ(DELAY_IPS.Text(), "4");
  EXPECT_TRUE(LOG_FILE.IsAbsent());
  std::string kept;
  EXPECT_EQ(config::kept_lines.AppendTo(kept), std::nullopt);
  EXPECT_EQ(kept, "cpu: 1\n");
}

// The lines the layout does not stand for, in order and byte for byte: what follows a zero
// byte, carriage returns, a line longer than a block, a last line without a line feed.
TEST_F(ReaderTest, NotesTheLinesASaveKeeps) {
  const std::string long_line = "vga: " + std::string(200000, 'x');
  const char odd_bytes[] = "cpu: 1\0megs: 2\xff";
  const std::string odd(odd_bytes, sizeof odd_bytes - 1);
  write_file(".vimborc", "# mine\r\nmegs: 32\n\n" + long_line + "\n" + odd +
                             "\n##############################\n#megs: 64\nsb16: 1");
  Read(ReadResult::kRead);
  EXPECT_EQ(config::kept_lines.path(), work_.path() + "/.vimborc");
  EXPECT_EQ(config::kept_lines.count(), 5u);
  std::string kept;
  EXPECT_EQ(config::kept_lines.AppendTo(kept), std::nullopt);
  EXPECT_EQ(kept, "# mine\r\n" + long_line + "\n" + odd + "\n#megs: 64\nsb16: 1\n");
}

// A byte-order mark before the first line is skipped, once; it is no part of that line.
TEST_F(ReaderTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xef\xbb\xbf";
  write_file(".vimborc", mark + "megs: 64\n" + mark + "ips: 5\n");
  EXPECT_EQ(Read(ReadResult::kRead), "# using rc file '.vimborc'.\n");
  EXPECT_STREQ(MEGS_RAM.Text(), "64");
  EXPECT_TRUE(DELAY_IPS.IsAbsent());
  std::string kept;
  EXPECT_EQ(config::kept_lines.AppendTo(kept), std::nullopt);
  EXPECT_EQ(kept, mark + "ips: 5\n");

  write_file(".vimborc", mark + "# mine\n");
  Read(ReadResult::kRead);
  kept.clear();
  EXPECT_EQ(config::kept_lines.AppendTo(kept), std::nullopt);
  EXPECT_EQ(kept, "# mine\n");
}

// A huge file of lines the editor does not know: the kept lines take one place in the
// file, however many lines there are, and reading it takes no more memory than a short
// one (noted apart, these lines would take 16 MB).
TEST_F(ReaderTest, AHugeFileOfOtherLinesTakesNoMemory) {
  std::string content;
  for (int i = 0; i < 1000000; ++i) content += "sb16: dma=1\n";
  write_file(".vimborc", content);
  const long growth = peak_growth_kib([] {
    std::ostringstream err;
    return config::parse_vimborc(err) == ReadResult::kRead &&
           config::kept_lines.count() == 1000000u;
  });
  std::printf("reading 1,000,000 kept lines: peak memory %ld KiB more\n", growth);
  ASSERT_GE(growth, 0) << "the file was not read whole";
  EXPECT_LT(growth, 2048);
}

}  // namespace
