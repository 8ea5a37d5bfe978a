#pragma once
// Reads a file line by line through one growing buffer: each line is handed out in place,
// its line feed replaced by a zero byte, so reading needs no allocation per line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/files/FileIdentity.h"

namespace config {

class FileOps;

class LineReader {
 public:
  // Every file call goes through `ops`, which outlives the reader.
  explicit LineReader(FileOps& ops);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `path` when it is a regular file (symbolic links followed) whose first block can
  // be read. Anything else (a directory, a FIFO, a device) counts as not openable, so the
  // caller never blocks on a FIFO and never loops on a file that cannot be read. The file
  // is read up to the size it had when it was opened: what another program appends while
  // it is read is not waited for.
  bool Open(const char* path);
  // The same for a regular file already open for reading; the reader owns `fd` from here.
  bool Open(int fd);

  enum class Status { kLine, kEnd, kError };
  // kLine: line() holds the next line, without its line feed, writable and zero-terminated
  // until the next call. kEnd: no more lines. kError: reading failed; an unfinished last
  // line is dropped rather than handed out cut short.
  Status Next();
  char* line() const { return line_; }
  // The bytes of line() before its terminator.
  std::size_t line_size() const { return line_size_; }
  // Where line() stands in the file: its first byte's offset, its length there without
  // its line feed (the bytes after a zero byte included, which line() does not hold), and
  // whether a line feed ends it (only the file's last line may lack one).
  std::uint64_t line_offset() const { return line_offset_; }
  std::uint64_t line_length() const { return line_length_; }
  bool line_fed() const { return line_fed_; }
  // What the open file was when it was opened.
  const FileIdentity& identity() const { return identity_; }

 private:
  void Fill();
  void DropAfterNul();
  void HandOut(std::size_t end, bool fed);
  void MakeRoom();
  void Close();

  FileOps& ops_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // first byte not yet handed out
  std::size_t scan_ = 0;   // bytes before this one are known to hold no line feed
  std::size_t end_ = 0;    // one past the last byte read
  unsigned long long unread_ = 0;  // bytes of the file's size at opening not yet read
  std::uint64_t read_at_ = 0;      // in the file, of the next byte to read
  bool at_end_ = false;
  bool failed_ = false;
  bool cut_ = false;  // the pending line has met its first zero byte
  char* line_ = nullptr;
  std::size_t line_size_ = 0;
  std::uint64_t offset_ = 0;   // in the file, of the first byte not yet handed out
  std::uint64_t dropped_ = 0;  // bytes of the pending line dropped after its zero byte
  std::uint64_t line_offset_ = 0;
  std::uint64_t line_length_ = 0;
  bool line_fed_ = false;
  FileIdentity identity_;
};

}  // namespace config
