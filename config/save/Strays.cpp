#include "config/save/Strays.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "config/files/FileIdentity.h"

namespace config {

namespace {

// Whether the process `pid` still runs (one of another user's counts). This process's
// own leftovers are its own to remove.
bool process_runs(pid_t pid) {
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The leftovers in the folder: those of processes that no longer run, and every pending
// mark, which tells the truth whoever left it. Gathered first, as removing entries while the folder is
// read may make the reading skip or repeat some.
std::vector<std::string> leftovers(FileOps& ops, const Folder& folder) {
  std::vector<std::string> names;
  if (ops.ListFolder(folder.fd(), names) != 0) return {};
  std::erase_if(names, [](const std::string& name) {
    const std::optional<StagingMark> mark = staging_mark(name);
    return !mark || (mark->role != Staged::kPending && process_runs(mark->pid));
  });
  return names;
}

// Whether the regular file `name` is the file `other` (an open file, or -1) or holds the
// same bytes.
bool same_as(FileOps& ops, const Folder& folder, const std::string& name, int other,
             const struct stat& info) {
  if (other < 0) return false;
  struct stat theirs {};
  if (ops.StatOpen(other, theirs) != 0) return false;
  if (FileIdentity::Of(info).SameFile(FileIdentity::Of(theirs))) return true;
  const int fd = ops.OpenToReadIn(folder.fd(), name);
  if (fd < 0) return false;
  bool same = false;
  const int error = same_files(ops, fd, other, same);
  ops.Close(fd);
  return error == 0 && same;
}

// The backup, open for reading, or -1.
int open_backup(FileOps& ops, const Folder& folder, const std::string& backup) {
  struct stat info {};
  if (ops.Stat(folder.fd(), backup, info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const int fd = ops.OpenToReadIn(folder.fd(), backup);
  return fd < 0 ? -1 : fd;
}

}  // namespace

Strays remove_strays(FileOps& ops, const Folder& folder, int target, const std::string& backup) {
  Strays strays;
  const std::vector<std::string> names = leftovers(ops, folder);
  if (names.empty()) return strays;
  const int backup_fd = open_backup(ops, folder, backup);
  struct stat backup_info {};
  const bool has_backup = backup_fd >= 0 && ops.StatOpen(backup_fd, backup_info) == 0;
  for (const std::string& name : names) {
    struct stat info {};
    if (ops.Stat(folder.fd(), name, info) != 0 || !S_ISREG(info.st_mode)) continue;
    const Staged role = staging_mark(name)->role;
    if (role == Staged::kPending && has_backup &&
        FileIdentity::Of(info).SameFile(FileIdentity::Of(backup_info))) {
      strays.backup_is_last_whole = true;
      strays.marks.push_back(name);
      continue;
    }
    if (process_runs(staging_mark(name)->pid)) continue;
    if (role == Staged::kNew || same_as(ops, folder, name, target, info) ||
        same_as(ops, folder, name, backup_fd, info)) {
      ops.Unlink(folder.fd(), name);
    }
  }
  if (backup_fd >= 0) ops.Close(backup_fd);
  return strays;
}

}  // namespace config
