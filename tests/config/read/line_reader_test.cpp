#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "FakeReads.h"
#include "config/read/LineReader.h"
#include "PeakMemory.h"
#include "TempDir.h"

namespace {

using config::LineReader;

// Every line the reader hands out, and the status that ended the reading.
std::pair<std::vector<std::string>, LineReader::Status> read_all(LineReader& reader) {
  std::vector<std::string> lines;
  LineReader::Status status;
  while ((status = reader.Next()) == LineReader::Status::kLine) lines.emplace_back(reader.line());
  return {lines, status};
}

TEST(LineReaderTest, ReadsLinesWholeWhateverTheReadSize) {
  TempDir dir;
  const std::vector<std::string> lines = {
      "a", "", "bb\r", std::string(200000, 'x'), std::string(65535, 'y'), std::string(65536, 'z'),
      "after the long ones"};
  std::string content;
  for (const std::string& line : lines) content += line + "\n";
  content += std::string("c\0d", 3) + "\nlast";
  write_file(dir / "f", content);
  std::vector<std::string> expected = lines;
  expected.insert(expected.end(), {"c", "last"});

  for (std::size_t limit : {1ul, 7ul, 4096ul, 1ul << 20}) {
    FakeReads reads;
    reads.LimitTo(limit);
    LineReader reader(reads);
    ASSERT_TRUE(reader.Open((dir / "f").c_str()));
    const auto [read, status] = read_all(reader);
    EXPECT_EQ(status, LineReader::Status::kEnd) << limit;
    EXPECT_EQ(read, expected) << limit;
  }
}

// Bytes after a line's first zero byte are never kept, so a long run of them (a sparse
// file, say) costs no memory; the line's text before it, and the next line, still arrive.
TEST(LineReaderTest, KeepsNothingAfterALinesZeroByte) {
  TempDir dir;
  const std::string zeros(8 << 20, '\0');
  write_file(dir / "f", "megs: 32" + zeros + "x\nlog: a" + zeros + "\nlast" + zeros);
  for (std::size_t limit : {4093ul, 1ul << 20}) {
    const long growth = peak_growth_kib([&dir, limit] {
      FakeReads reads;
      reads.LimitTo(limit);
      LineReader reader(reads);
      if (!reader.Open((dir / "f").c_str())) return false;
      const auto [read, status] = read_all(reader);
      return status == LineReader::Status::kEnd &&
             read == std::vector<std::string>{"megs: 32", "log: a", "last"};
    });
    ASSERT_GE(growth, 0) << "the lines were not read as they are, at " << limit;
    EXPECT_LT(growth, 4 << 10) << limit;
  }
}

TEST(LineReaderTest, AnEmptyFileHasNoLines) {
  TempDir dir;
  write_file(dir / "empty", "");
  config::FileOps ops;
  LineReader reader(ops);
  ASSERT_TRUE(reader.Open((dir / "empty").c_str()));
  EXPECT_EQ(reader.Next(), LineReader::Status::kEnd);
  EXPECT_EQ(reader.Next(), LineReader::Status::kEnd);
}

TEST(LineReaderTest, AReadErrorEndsTheLinesAndDropsTheUnfinishedOne) {
  TempDir dir;
  const std::string content = "megs: 1\nips: 2\nlog: cut";
  write_file(dir / "f", content + " here\n");
  FakeReads reads;
  reads.FailAfter(content.size());
  LineReader reader(reads);
  ASSERT_TRUE(reader.Open((dir / "f").c_str()));
  const auto [read, status] = read_all(reader);
  EXPECT_EQ(read, (std::vector<std::string>{"megs: 1", "ips: 2"}));
  EXPECT_EQ(status, LineReader::Status::kError);
  EXPECT_EQ(reader.Next(), LineReader::Status::kError);
}

// Another program appends a line after each read, far more than the reader takes in.
class AppendingReads : public FakeReads {
 public:
  explicit AppendingReads(int appender) : appender_(appender) { LimitTo(4); }
  long Read(int fd, void* data, std::size_t size, off_t offset) override {
    const long got = FakeReads::Read(fd, data, size, offset);
    if (appends_left_ > 0) {
      --appends_left_;
      EXPECT_EQ(::write(appender_, "more\n", 5), 5);
    }
    return got;
  }

 private:
  int appender_;
  int appends_left_ = 10000;
};

// Without the size taken at opening the lines would never end (here: not before the
// appender gives up).
TEST(LineReaderTest, ReadsOnlyWhatTheFileHeldWhenOpened) {
  TempDir dir;
  write_file(dir / "f", "megs: 1\nips: 2");
  const int appender = ::open((dir / "f").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(appender, 0);
  AppendingReads reads(appender);
  LineReader reader(reads);
  ASSERT_TRUE(reader.Open((dir / "f").c_str()));
  const auto [read, status] = read_all(reader);
  ::close(appender);
  EXPECT_EQ(status, LineReader::Status::kEnd);
  EXPECT_EQ(read, (std::vector<std::string>{"megs: 1", "ips: 2"}));
}

// Whether `path` was opened since `watch` began, as inotify tells.
bool was_opened(int watch) {
  alignas(inotify_event) char events[4096];
  return ::read(watch, events, sizeof events) > 0;
}

// A FIFO or a device is refused from its type alone: opening one may have effects (a
// writer waiting on the FIFO goes ahead, a tape rewinds).
TEST(LineReaderTest, NoRegularFileIsOpenedAtAll) {
  TempDir dir;
  write_file(dir / "file", "megs: 1\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  for (const std::string& path : {dir / "fifo", std::string("/dev/null"), dir / "file"}) {
    SCOPED_TRACE(path);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
    config::FileOps ops;
    LineReader reader(ops);
    const bool regular = path == dir / "file";
    EXPECT_EQ(reader.Open(path.c_str()), regular);
    EXPECT_EQ(was_opened(watch), regular);
    ::close(watch);
  }
}

TEST(LineReaderTest, OpensOnlyReadableRegularFiles) {
  TempDir dir;
  write_file(dir / "file", "megs: 1\n");
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("file", (dir / "link").c_str()), 0);

  config::FileOps ops;
  LineReader reader(ops);
  EXPECT_FALSE(reader.Open((dir / "missing").c_str()));
  EXPECT_FALSE(reader.Open((dir / "folder").c_str()));
  EXPECT_FALSE(reader.Open((dir / "fifo").c_str()));  // and does not wait for a writer
  ASSERT_TRUE(reader.Open((dir / "link").c_str()));
  EXPECT_EQ(read_all(reader).first, std::vector<std::string>{"megs: 1"});

  FakeReads reads;
  reads.FailAfter(0);
  LineReader unreadable(reads);
  EXPECT_FALSE(unreadable.Open((dir / "file").c_str()));
}

}  // namespace
