// LineReader.h: reading a file line by line.
#include "config/read/LineReader.h"

#include <sys/stat.h>

#include <cstring>

#include "config/read/Candidate.h"
#include "config/files/FileOps.h"

namespace config {

namespace {
// After the data, one byte for the last line's terminator.
constexpr std::size_t kSpare = 1;
// What some editors write before the first line to say the text is UTF-8.
constexpr char kByteOrderMark[] = "\xef\xbb\xbf";
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;
}  // namespace

LineReader::LineReader(FileOps& ops) : ops_(ops), buffer_(kFileBlock + kSpare) {}

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const char* path) {
  int fd = -1;
  if (open_candidate(ops_, path, false, fd) != Candidate::kOpened) {
    Close();
    return false;
  }
  return Open(fd);
}

bool LineReader::Open(int fd) {
  Close();
  fd_ = fd;
  struct stat info {};
  if (ops_.StatOpen(fd_, info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return false;
  }
  unread_ = static_cast<unsigned long long>(info.st_size);
  identity_ = FileIdentity::Of(info);
  Fill();
  if (failed_) Close();
  return fd_ >= 0;
}

LineReader::Status LineReader::Next() {
  for (;;) {
    const void* feed = std::memchr(&buffer_[scan_], '\n', end_ - scan_);
    if (feed != nullptr) {
      HandOut(static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data()), true);
      return Status::kLine;
    }
    DropAfterNul();
    if (failed_) return Status::kError;
    if (at_end_) break;
    Fill();
  }
  if (start_ == end_) return Status::kEnd;
  // The last line has no line feed; the spare byte after the data holds its terminator.
  HandOut(end_, false);
  return Status::kLine;
}

// Hands out the pending line, which ends at `end` (its line feed, when `fed`), and notes
// where it stands in the file. A byte-order mark before the file's first line is no part
// of it; a line that starts with one holds its three bytes whole, as they are never
// zero bytes.
void LineReader::HandOut(std::size_t end, bool fed) {
  buffer_[end] = '\0';
  line_ = &buffer_[start_];
  line_size_ = end - start_;
  line_offset_ = offset_;
  line_length_ = line_size_ + dropped_;
  line_fed_ = fed;
  offset_ += line_length_ + (fed ? 1 : 0);
  dropped_ = 0;
  start_ = scan_ = fed ? end + 1 : end;
  cut_ = false;
  if (line_offset_ == 0 && line_size_ >= kByteOrderMarkSize &&
      std::memcmp(line_, kByteOrderMark, kByteOrderMarkSize) == 0) {
    line_ += kByteOrderMarkSize;
    line_size_ -= kByteOrderMarkSize;
    line_offset_ += kByteOrderMarkSize;
    line_length_ -= kByteOrderMarkSize;
  }
}

// A line's text ends at its first zero byte, so what follows it up to the line feed is
// dropped as it arrives: a line of zero bytes takes no memory however long it is. Marks
// the pending bytes as searched for a line feed.
void LineReader::DropAfterNul() {
  if (!cut_) {
    const void* nul = std::memchr(&buffer_[scan_], '\0', end_ - scan_);
    if (nul == nullptr) {
      scan_ = end_;
      return;
    }
    cut_ = true;
    scan_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_.data()) + 1;
  }
  dropped_ += end_ - scan_;
  end_ = scan_;
}

// Reads the next block after the pending bytes, noting the end of the file or an error.
// The end is where the file ended when it was opened, or where it ends now if it shrank.
// A file empty at opening is still read once (a byte, which is dropped), so that one that
// cannot be read at all fails here like any other.
void LineReader::Fill() {
  MakeRoom();
  const std::size_t room = buffer_.size() - kSpare - end_;
  const std::size_t want =
      unread_ == 0 ? 1 : unread_ < room ? static_cast<std::size_t>(unread_) : room;
  const long got = read_at(ops_, fd_, &buffer_[end_], want, static_cast<off_t>(read_at_));
  if (got < 0) {
    failed_ = true;
  } else if (got == 0 || unread_ == 0) {
    at_end_ = true;
  } else {
    end_ += static_cast<std::size_t>(got);
    unread_ -= static_cast<unsigned long long>(got);
    read_at_ += static_cast<std::uint64_t>(got);
  }
}

// Moves the unfinished line to the front of the buffer, and doubles the buffer when that
// line fills it, so a line of any length is read whole.
void LineReader::MakeRoom() {
  if (start_ > 0) {
    std::memmove(buffer_.data(), &buffer_[start_], end_ - start_);
    end_ -= start_;
    scan_ -= start_;
    start_ = 0;
  }
  if (end_ + kSpare == buffer_.size()) buffer_.resize(2 * (buffer_.size() - kSpare) + kSpare);
}

void LineReader::Close() {
  if (fd_ >= 0) ops_.Close(fd_);
  fd_ = -1;
  start_ = scan_ = end_ = 0;
  unread_ = read_at_ = 0;
  at_end_ = failed_ = cut_ = false;
  line_ = nullptr;
  line_size_ = 0;
  offset_ = dropped_ = line_offset_ = line_length_ = 0;
  line_fed_ = false;
  identity_ = {};
}

}  // namespace config
