#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/read/KeptLines.h"
#include "PeakMemory.h"
#include "config/save/SaveContent.h"
#include "config/save/SaveFile.h"
#include "TempDir.h"

namespace {

using config::KeptLines;

// A file, and lines of it noted as the reader notes them.
class KeptLinesTest : public ::testing::Test {
 protected:
  void Open(const std::string& content) {
    write_file(path_, content);
    content_ = content;
    kept_.Reset(path_, identity_of(path_));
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

// A kept section larger than 16 MB goes straight from the file read into the new file:
// the save's peak memory stays far below the section's size when the file is replaced.
// Written in place (a file of two links), the lines are read before the file is written
// over, and come out whole all the same.
TEST_F(KeptLinesTest, AKeptSectionLargerThan16MBIsCopiedIntoTheSavedFile) {
  const std::string big = "sb16: " + std::string(6 << 20, 'x') + "\n";
  std::string content = "megs: 64\n";
  for (int i = 0; i < 3; ++i) content += big + "megs: 32\n";
  for (int i = 0; i < 100000; ++i) content += "sb16: dma=" + std::to_string(i) + "\n";
  content += "cpu: count=1";  // the last line without a feed gets one
  // Every line but the layout's directives, as the reader keeps them.
  std::vector<std::size_t> starts;
  std::string kept;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t feed = content.find('\n', at);
    const std::size_t end = feed == std::string::npos ? content.size() : feed + 1;
    if (content.compare(at, 5, "megs:") != 0) {
      starts.push_back(at);
      kept += content.substr(at, end - at);
    }
    at = end;
  }
  kept += "\n";
  ASSERT_GT(kept.size(), std::size_t{16} << 20);
  const std::string layout = "megs: 16\n#KEPT\n";
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "written in place" : "replaced");
    if (linked) {
      write_file(path_, "");
      ASSERT_EQ(::link(path_.c_str(), (dir_ / "other").c_str()), 0);
    }
    Open(content);
    for (const std::size_t at : starts) Keep(at);
    ASSERT_EQ(kept_.size(), kept.size());
    const long growth = peak_growth_kib([&] {
      return config::save_file(path_, config::SaveContent(layout, kept_)).ok;
    });
    ASSERT_GE(growth, 0) << "the save failed";
    if (!linked) {
      EXPECT_LT(growth, 4 * 1024);
    }
    EXPECT_TRUE(read_file(path_) == layout + kept) << "the saved file differs";
    EXPECT_TRUE(read_file(path_ + ".bak") == content) << "the backup differs";
    if (linked) {
      ASSERT_EQ(::unlink((dir_ / "other").c_str()), 0);
    }
  }
}

// A file read that another program changes while the save copies from it fails the save,
// and the file saved keeps what it held.
TEST_F(KeptLinesTest, AFileReadChangedDuringTheCopyFailsTheSave) {
  struct ChangesOnRead : config::FileOps {
    std::string path;
    int Before(Call call) override {
      if (call == Call::kRead && !path.empty()) {
        write_file(path, "sb16: dma=2\nsb16: dma=3\n");
        path.clear();
      }
      return 0;
    }
  };
  Open("sb16: dma=1\nsb16: dma=3\n");
  Keep(0);
  Keep(12);
  const std::string target = dir_ / "saved";
  write_file(target, "old\n");
  ChangesOnRead ops;
  ops.path = path_;
  ::usleep(20000);  // so that the change shows in the times too
  const config::SaveResult result =
      config::save_file(target, config::SaveContent("layout\n", kept_), ops);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, target + ": the file whose other lines it keeps was changed by "
                                   "another program during the save");
  EXPECT_EQ(read_file(target), "old\n");
}

// Saving what the file already holds, kept lines and all, leaves it and its backup alone.
TEST_F(KeptLinesTest, SavingTheSameContentAgainChangesNothing) {
  const std::string source = dir_ / "read";
  write_file(source, "megs: 1\nsb16: dma=1\n");
  path_ = source;
  content_ = read_file(source);
  kept_.Reset(source, identity_of(source));
  Keep(8);
  const std::string target = dir_ / "saved";
  write_file(target, "layout\nsb16: dma=1\n");
  const config::FileIdentity before = identity_of(target);
  EXPECT_TRUE(config::save_file(target, config::SaveContent("layout\n", kept_)).ok);
  EXPECT_EQ(identity_of(target), before);
  EXPECT_FALSE(std::filesystem::exists(target + ".bak"));
  EXPECT_TRUE(config::save_file(target, config::SaveContent("layout!\n", kept_)).ok);
  EXPECT_EQ(read_file(target), "layout!\nsb16: dma=1\n");
}

// Lines that follow each other are noted as one place however many they are, so a huge
// file of lines the editor does not know costs no memory while it runs (noted apart, these
// would take 16 MB).
TEST_F(KeptLinesTest, FollowingLinesTakeOnePlace) {
  std::string content;
  for (int i = 0; i < 1000000; ++i) content += "sb16: dma=" + std::to_string(i % 10) + "\n";
  Open(content);
  const long growth = peak_growth_kib([&] {
    for (std::size_t at = 0; at < content.size(); at = content.find('\n', at) + 1) Keep(at);
    return kept_.count() == 1000000u;
  });
  std::printf("noting 1,000,000 following lines: peak memory %ld KiB more\n", growth);
  ASSERT_GE(growth, 0) << "not every line was noted";
  EXPECT_LT(growth, 1024);
  for (std::size_t at = 0; at < content.size(); at = content.find('\n', at) + 1) Keep(at);
  std::string out;
  EXPECT_EQ(Copy(out), std::nullopt);
  EXPECT_EQ(out, content);
}

}  // namespace
