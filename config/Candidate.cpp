#include "Candidate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace config {

bool owned_by_user_or_root(const struct stat& info) {
  return info.st_uid == ::geteuid() || info.st_uid == 0;
}

namespace {

// What the opened file turns out to be: it may have been swapped since it was looked at.
Candidate check_opened(int fd, bool own_only) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Candidate::kNotOpened;
  if (own_only && !owned_by_user_or_root(info)) return Candidate::kForeign;
  return Candidate::kOpened;
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO swapped in meanwhile from waiting for a writer, and
// O_NOCTTY a terminal from becoming this process's; the check after the open turns both
// away.
Candidate open_candidate(const char* path, bool own_only, int& fd) {
  fd = -1;
  struct stat info {};
  if (::lstat(path, &info) != 0) return Candidate::kNotOpened;
  if (own_only && !owned_by_user_or_root(info)) return Candidate::kForeign;
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return Candidate::kNotOpened;
  const int opened = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return Candidate::kNotOpened;
  const Candidate found = check_opened(opened, own_only);
  if (found != Candidate::kOpened) {
    ::close(opened);
    return found;
  }
  fd = opened;
  return found;
}

Named open_named(const char* path, int& fd, int& error) {
  fd = -1;
  error = 0;
  struct stat info {};
  if (::stat(path, &info) != 0) {
    error = errno;
    return error == ENOENT ? Named::kMissing : Named::kFailed;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : 0;
    return Named::kNotRegular;
  }
  const int opened = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    error = errno;
    return Named::kFailed;
  }
  if (check_opened(opened, false) != Candidate::kOpened) {
    ::close(opened);
    return Named::kNotRegular;
  }
  fd = opened;
  return Named::kOpened;
}

}  // namespace config
