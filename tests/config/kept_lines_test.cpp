#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "KeptLines.h"
#include "TempDir.h"

namespace {

using config::KeptLines;

// A file, and lines of it noted as the reader notes them.
class KeptLinesTest : public ::testing::Test {
 protected:
  void Open(const std::string& content) {
    write_file(path_, content);
    content_ = content;
    kept_.Reset(path_, config::FileIdentity::OfPath(path_));
  }
  // Notes the line at `offset` that runs to the next line feed, or to the end.
  void Keep(std::size_t offset) {
    const std::size_t feed = content_.find('\n', offset);
    const bool fed = feed != std::string::npos;
    kept_.Keep(offset, (fed ? feed : content_.size()) - offset, fed);
  }
  std::optional<std::string> Copy(std::string& out) { return kept_.AppendTo(out); }

  TempDir dir_;
  std::string path_ = dir_ / ".vimborc";
  std::string content_;
  KeptLines kept_;
};

TEST_F(KeptLinesTest, CopiesTheNotedLinesInOrderEachWithItsFeed) {
  const std::string content = "megs: 64\ncpu: count=1\n\n# mine\r\nmegs: 32\nsb16: enabled=1";
  Open(content);
  for (const char* line : {"cpu", "# mine", "sb16"}) Keep(content.find(line));
  EXPECT_EQ(kept_.count(), 3u);
  std::string out = "layout\n";
  EXPECT_EQ(Copy(out), std::nullopt);
  EXPECT_EQ(out, "layout\ncpu: count=1\n# mine\r\nsb16: enabled=1\n");
}

TEST_F(KeptLinesTest, KeepsEveryByteOfALine) {
  const char odd_bytes[] = "cpu: \0x\xff\x01 \"";
  const std::string odd(odd_bytes, sizeof odd_bytes - 1);
  Open("megs: 1\n" + odd + "\n");
  Keep(8);
  std::string out;
  EXPECT_EQ(Copy(out), std::nullopt);
  EXPECT_EQ(out, odd + "\n");
}

TEST_F(KeptLinesTest, NothingNotedChecksNothing) {
  Open("megs: 64\n");
  ASSERT_EQ(::unlink(path_.c_str()), 0);
  std::string out = "x";
  EXPECT_EQ(Copy(out), std::nullopt);
  EXPECT_EQ(out, "x");
}

// Whatever changed the file since it was read, nothing of it is copied.
TEST_F(KeptLinesTest, AFileChangedOrGoneIsNotCopied) {
  const struct {
    const char* what;
    void (*change)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"vanished", [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0); },
       "it no longer exists"},
      {"rewritten, same size", [](const std::string& p) { write_file(p, "megs: 64\ncpu: count=2\n"); },
       "another program changed it after the editor read it"},
      {"replaced by another file",
       [](const std::string& p) {
         write_file(p + ".new", "megs: 64\ncpu: count=1\n");
         ASSERT_EQ(::rename((p + ".new").c_str(), p.c_str()), 0);
       },
       "another program changed it after the editor read it"},
      {"grown", [](const std::string& p) { write_file(p, "megs: 64\ncpu: count=1\nx\n"); },
       "another program changed it after the editor read it"},
  };
  for (const auto& c : cases) {
    Open("megs: 64\ncpu: count=1\n");
    Keep(9);
    // A change within the same clock tick must still show: the file differs in size, inode
    // or change time; the sleep makes the times differ where nothing else does.
    ::usleep(20000);
    c.change(path_);
    std::string out = "layout\n";
    EXPECT_EQ(Copy(out), std::optional<std::string>(c.reason)) << c.what;
    EXPECT_EQ(out, "layout\n") << c.what;
  }
}

// Lines too many to hold in memory while the file is written are not copied: the user is
// asked instead.
TEST_F(KeptLinesTest, MoreThanASaveCopiesIsNotCopied) {
  const std::string line = "sb16: " + std::string(1 << 20, 'x') + "\n";
  Open(line + line + line);
  for (const std::size_t at : {std::size_t{0}, line.size(), 2 * line.size()}) Keep(at);
  std::string out;
  EXPECT_EQ(kept_.AppendTo(out, 2 << 20), "they are 3 MB, more than the 2 MB a save copies");
  EXPECT_EQ(out, "");
  EXPECT_EQ(kept_.AppendTo(out, 3 * line.size()), std::nullopt);
  EXPECT_EQ(out, line + line + line);
}

// Lines that follow each other take one place however many they are, so a huge file of
// lines the editor does not know costs no memory while it runs.
TEST_F(KeptLinesTest, FollowingLinesTakeOnePlace) {
  std::string content;
  for (int i = 0; i < 100000; ++i) content += "sb16: dma=" + std::to_string(i) + "\n";
  Open(content);
  for (std::size_t at = 0; at < content.size(); at = content.find('\n', at) + 1) Keep(at);
  EXPECT_EQ(kept_.count(), 100000u);
  EXPECT_EQ(kept_.places(), 1u);
  std::string out;
  EXPECT_EQ(Copy(out), std::nullopt);
  EXPECT_EQ(out, content);
}

}  // namespace
