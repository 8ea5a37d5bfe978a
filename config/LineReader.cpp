#include "LineReader.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "ByteScan.h"
#include "Candidate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace config {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
// After the data: one byte for the last line's terminator, then bytes that are never
// filled but may be read, so that the splitter can classify a line's last bytes in place.
constexpr std::size_t kSpare = 1 + kScanWindow;
// The bytes searched inline for a line feed before the library's search takes over.
constexpr std::size_t kNearby = 64;

// The first line feed in [from, end) of `data`, or nullptr. Most lines are short, so the
// first bytes are searched inline, sixteen at a time, where a library call would cost more
// than the search; they may be read past `end`, into the spare bytes after the data.
const char* find_feed(const char* data, std::size_t from, std::size_t end) {
#if defined(__SSE2__)
  const std::size_t nearby_end = end - from > kNearby ? from + kNearby : end;
  for (; from < nearby_end; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const auto hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (hits != 0) {
      const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(hits));
      return at < end ? data + at : nullptr;
    }
  }
  if (from >= end) return nullptr;
#endif
  return static_cast<const char*>(std::memchr(data + from, '\n', end - from));
}
}  // namespace

long LineReader::system_read(int fd, void* data, unsigned long size) {
  return ::read(fd, data, size);
}

LineReader::LineReader(ReadFunction read) : read_(read), buffer_(kBlockSize + kSpare) {}

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const char* path) {
  int fd = -1;
  if (open_candidate(path, false, fd) != Candidate::kOpened) {
    Close();
    return false;
  }
  return Open(fd);
}

bool LineReader::Open(int fd) {
  Close();
  fd_ = fd;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return false;
  }
  unread_ = static_cast<unsigned long long>(info.st_size);
  Fill();
  if (failed_) Close();
  return fd_ >= 0;
}

LineReader::Status LineReader::Next() {
  for (;;) {
    const char* feed = find_feed(buffer_.data(), scan_, end_);
    if (feed != nullptr) {
      const std::size_t at = static_cast<std::size_t>(feed - buffer_.data());
      buffer_[at] = '\0';
      line_ = &buffer_[start_];
      line_size_ = at - start_;
      start_ = scan_ = at + 1;
      cut_ = false;
      return Status::kLine;
    }
    DropAfterNul();
    if (failed_) return Status::kError;
    if (at_end_) break;
    Fill();
  }
  if (start_ == end_) return Status::kEnd;
  // The last line has no line feed; the spare byte after the data holds its terminator.
  buffer_[end_] = '\0';
  line_ = &buffer_[start_];
  line_size_ = end_ - start_;
  start_ = scan_ = end_;
  return Status::kLine;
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
  long got;
  do {
    got = read_(fd_, &buffer_[end_], want);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    failed_ = true;
  } else if (got == 0 || unread_ == 0) {
    at_end_ = true;
  } else {
    end_ += static_cast<std::size_t>(got);
    unread_ -= static_cast<unsigned long long>(got);
  }
}

// Moves the unfinished line to the front of the buffer, and doubles the buffer when that
// line fills it, so a line of any length is read whole.
void LineReader::MakeRoom() {
  if (on_reuse_ && start_ > 0) on_reuse_();
  if (start_ > 0) {
    std::memmove(buffer_.data(), &buffer_[start_], end_ - start_);
    end_ -= start_;
    scan_ -= start_;
    start_ = 0;
  }
  if (end_ + kSpare == buffer_.size()) buffer_.resize(2 * (buffer_.size() - kSpare) + kSpare);
}

void LineReader::Close() {
  if (on_reuse_) on_reuse_();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  start_ = scan_ = end_ = 0;
  unread_ = 0;
  at_end_ = failed_ = cut_ = false;
  line_ = nullptr;
  line_size_ = 0;
}

}  // namespace config
