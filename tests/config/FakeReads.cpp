/*
 * Wraps the system's read with caps kept in file-wide state, so a limit must be set before the
 * reads it governs.
 */
#include "FakeReads.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {
unsigned long g_read_limit = 0;
unsigned long g_bytes_before_error = 0;
}  // namespace

void limit_reads_to(unsigned long limit) { g_read_limit = limit; }

long limited_read(int fd, void* data, unsigned long size) {
  return ::read(fd, data, std::min(size, g_read_limit));
}

void fail_reads_after(unsigned long bytes) { g_bytes_before_error = bytes; }

long failing_read(int fd, void* data, unsigned long size) {
  if (g_bytes_before_error == 0) {
    errno = EIO;
    return -1;
  }
  const long got = ::read(fd, data, std::min(size, g_bytes_before_error));
  // Only bytes that arrived are spent: after fail_reads_after(10), a read of 4 leaves 6 before
  // EIO.
  if (got > 0) g_bytes_before_error -= static_cast<unsigned long>(got);
  return got;
}
