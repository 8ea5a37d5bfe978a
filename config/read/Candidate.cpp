// Candidate.h: opening a resource file candidate.
#include "config/read/Candidate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/files/FileOps.h"

namespace config {

bool owned_by_user_or_root(const struct stat& info) {
  return info.st_uid == ::geteuid() || info.st_uid == 0;
}

namespace {

// What the opened file turns out to be: it may have been swapped since it was looked at.
Candidate check_opened(FileOps& ops, int fd, bool own_only) {
  struct stat info {};
  if (ops.StatOpen(fd, info) != 0 || !S_ISREG(info.st_mode)) return Candidate::kNotOpened;
  if (own_only && !owned_by_user_or_root(info)) return Candidate::kForeign;
  return Candidate::kOpened;
}

}  // namespace

// The open neither waits for a writer of a FIFO swapped in meanwhile nor makes a terminal
// this process's; the check after the open turns both away.
Candidate open_candidate(FileOps& ops, const char* path, bool own_only, int& fd) {
  fd = -1;
  struct stat info {};
  if (ops.Stat(AT_FDCWD, path, info) != 0) return Candidate::kNotOpened;
  if (own_only && !owned_by_user_or_root(info)) return Candidate::kForeign;
  if (ops.StatFollowing(AT_FDCWD, path, info) != 0 || !S_ISREG(info.st_mode)) {
    return Candidate::kNotOpened;
  }
  const int opened = ops.OpenToRead(path);
  if (opened < 0) return Candidate::kNotOpened;
  const Candidate found = check_opened(ops, opened, own_only);
  if (found != Candidate::kOpened) {
    ops.Close(opened);
    return found;
  }
  fd = opened;
  return found;
}

Named open_named(FileOps& ops, const char* path, int& fd, int& error) {
  fd = -1;
  error = 0;
  struct stat info {};
  if (const int failed = ops.StatFollowing(AT_FDCWD, path, info)) {
    error = -failed;
    return error == ENOENT ? Named::kMissing : Named::kFailed;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : 0;
    return Named::kNotRegular;
  }
  const int opened = ops.OpenToRead(path);
  if (opened < 0) {
    error = -opened;
    return Named::kFailed;
  }
  if (check_opened(ops, opened, false) != Candidate::kOpened) {
    ops.Close(opened);
    return Named::kNotRegular;
  }
  fd = opened;
  return Named::kOpened;
}

}  // namespace config
