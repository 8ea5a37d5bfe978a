/*
 * Shortens or fails reads before passing them on; only bytes that really arrived use up the
 * allowance before the failure.
 */
#include "FakeReads.h"

#include <algorithm>
#include <cerrno>

long FakeReads::Read(int fd, void* data, std::size_t size, off_t offset) {
  if (limit_ != 0) size = std::min(size, limit_);
  if (failing_) {
    if (left_ == 0) return -EIO;
    size = std::min(size, left_);
  }
  const long got = FileOps::Read(fd, data, size, offset);
  if (failing_ && got > 0) left_ -= static_cast<std::size_t>(got);
  return got;
}
