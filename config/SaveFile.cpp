#include "SaveFile.h"

#include <climits>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "NewFile.h"
#include "SiblingName.h"

namespace config {

namespace {

constexpr int kMaxLinks = 40;
// A failure's error when the file at the path is no regular file (a FIFO, a device).
constexpr int kNotRegular = -1;

// A failed step: its error number (or kNotRegular) and the path of the file it is about.
struct Failure {
  int error;
  std::string path;
};
// What a step gives: nothing when it worked.
using Outcome = std::optional<Failure>;

Outcome failed(int error, const std::string& path) {
  if (error == 0) return std::nullopt;
  return Failure{error, path};
}

// The path a symbolic link names, taken relative to the link's own folder; `target` stays
// empty when `link` is no link.
int link_target(const std::string& link, std::string& target) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length < 0) return 0;  // no link; what is wrong with the path, the save then says
  if (static_cast<std::size_t>(length) == buffer.size()) return ENAMETOOLONG;
  const std::string named(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t slash = link.rfind('/');
  target = named.front() == '/' || slash == std::string::npos ? named
                                                              : link.substr(0, slash + 1) + named;
  return 0;
}

// Follows symbolic links at `path`, one at a time, so that a dangling link still gives the
// path it names. The file found there is the one written; the links stay.
int resolve_links(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::string next;
    if (const int error = link_target(resolved, next)) return error;
    if (next.empty()) return 0;
    resolved = next;
  }
  return ELOOP;
}

// The file being saved: its folder, what it is now, and the backup beside it.
struct Target {
  const std::string& path;  // as the user gave it; errors about the file name it
  Folder& folder;
  struct stat info;
  std::string old_content;
  std::optional<Xattrs> xattrs;          // its extended attributes, when they could be read
  std::string backup;                    // the backup's name in the folder
  std::optional<std::string> previous;   // the backup's content before this save
  mode_t previous_mode = 0600;

  const std::string& name() const { return folder.name(); }
  std::string BackupPath() const { return folder.PathOf(backup); }
  mode_t Mode() const { return info.st_mode & 07777; }
};

Outcome not_regular(const struct stat& info, const std::string& path) {
  return Failure{S_ISDIR(info.st_mode) ? EISDIR : kNotRegular, path};
}

// A backup that is no regular file, or that this user may not write, stops the save
// before anything changes. Its content is kept so that a failed save can put it back.
Outcome check_backup(FileOps& ops, Target& target) {
  target.backup = sibling_name(target.name(), ".bak", target.folder.NameLimit());
  struct stat info {};
  const int found = ops.Stat(target.folder.fd(), target.backup, info);
  if (found == -ENOENT) return std::nullopt;
  if (found < 0) return Failure{-found, target.BackupPath()};
  if (!S_ISREG(info.st_mode)) return not_regular(info, target.BackupPath());
  if (const int error = ops.Access(target.folder.fd(), target.backup)) {
    return Failure{-error, target.BackupPath()};
  }
  target.previous_mode = info.st_mode & 07777;
  std::string content;
  if (const int error = read_file(ops, target.folder.fd(), target.backup, content)) {
    return Failure{error, target.BackupPath()};
  }
  target.previous = std::move(content);
  return std::nullopt;
}

// Removes the backup, which the save is about to replace.
int remove_backup(FileOps& ops, const Target& target) {
  const int error = -ops.Unlink(target.folder.fd(), target.backup);
  return error == ENOENT ? 0 : error;
}

// Puts the backup that a failed save removed back as it was, as far as that can be done.
void restore_backup(FileOps& ops, const Target& target) {
  if (!target.previous) return;
  NewFile file(ops, target.folder);
  if (file.Open(0600) == 0 && file.SetMode(target.previous_mode) == 0 &&
      file.Write(*target.previous) == 0) {
    file.Name(target.backup);
  }
}

// A copy of the old content under the backup name, complete and synced, with the target's
// owner, group and mode as far as this user may give them (only root can give a file
// away; a backup that keeps this user as owner loses the set-id bits).
Outcome copy_to_backup(FileOps& ops, const Target& target) {
  NewFile copy(ops, target.folder);
  if (const int error = copy.Open(0600)) return Failure{error, target.BackupPath()};
  const bool owned = copy.TakeOwner(target.info) == 0;
  if (const int error = copy.SetMode(owned ? target.Mode() : target.Mode() & 0777)) {
    return Failure{error, target.BackupPath()};
  }
  // The attributes are the backup's as far as they can be given: the target, written in
  // place, keeps its own whatever this gives.
  if (target.xattrs) copy.TakeXattrs(*target.xattrs);
  if (const int error = copy.Write(target.old_content)) return Failure{error, target.BackupPath()};
  if (const int error = remove_backup(ops, target)) return Failure{error, target.BackupPath()};
  if (const int error = copy.Name(target.backup)) {
    restore_backup(ops, target);
    return Failure{error, target.BackupPath()};
  }
  return failed(target.folder.Sync(), target.BackupPath());
}

// The target written where it is: the backup first, then the new bytes over the old ones,
// and the file cut to their length only once they are all written. A kill part-way may
// leave the target incomplete; the backup then holds the old content whole.
Outcome write_in_place(FileOps& ops, const Target& target, std::string_view content) {
  if (Outcome failure = copy_to_backup(ops, target)) return failure;
  const int fd = ops.OpenWrite(target.folder.fd(), target.name());
  if (fd < 0) return Failure{-fd, target.path};
  int error = write_all(ops, fd, content);
  if (error == 0) error = -ops.Truncate(fd, static_cast<off_t>(content.size()));
  if (error == 0) error = -ops.Sync(fd);
  const int closed = -ops.Close(fd);
  return failed(error != 0 ? error : closed, target.path);
}

// Where the file system cannot swap two names: the new content, already under the backup
// name, is renamed over the target once a copy of the old content is ready, unnamed, to
// become the backup. Between the two renames the folder holds no backup.
Outcome swap_by_renames(FileOps& ops, const Target& target) {
  NewFile copy(ops, target.folder);
  int error = copy.Open(0600);
  if (error == 0) {
    copy.TakeOwner(target.info);
    error = copy.SetMode(target.Mode());
  }
  if (error == 0) copy.TakeXattrs(*target.xattrs);  // as far as they can be given, as above
  if (error == 0) error = copy.Write(target.old_content);
  if (error == 0) error = -ops.Rename(target.folder.fd(), target.backup, target.name());
  if (error != 0) {
    ops.Unlink(target.folder.fd(), target.backup);
    restore_backup(ops, target);
    return Failure{error, target.path};
  }
  return failed(copy.Name(target.backup), target.BackupPath());
}

// Errors by which a file system says it cannot swap two names.
bool lacks_exchange(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The target replaced by a new file, which gets its owner, group, mode and extended
// attributes. The previous backup is removed, the new content takes its name, and the two
// names are swapped: the folder holds the target (old or new, complete) and at most its
// backup at every instant, and the old file, with all it had, becomes the backup.
// `all_kept` says false (and nothing is changed) when the new file cannot be given the
// target's owner or any of its attributes.
Outcome replace_by_rename(FileOps& ops, const Target& target, std::string_view content,
                          bool& all_kept) {
  NewFile file(ops, target.folder);
  if (const int error = file.Open(0600)) return Failure{error, target.path};
  const int owner = file.TakeOwner(target.info);
  all_kept = owner != EPERM;
  if (!all_kept) return std::nullopt;
  int error = owner;
  if (error == 0) error = file.SetMode(target.Mode());
  if (error != 0) return Failure{error, target.path};
  // After the mode, so that an access list's mask ends up as the target's; before the
  // content, so that its sync covers them. An attribute this user may not give (a
  // security label), or that could not be read, is kept by writing in place instead.
  all_kept = target.xattrs && file.TakeXattrs(*target.xattrs) == 0;
  if (!all_kept) return std::nullopt;
  if (const int written = file.Write(content)) return Failure{written, target.path};

  if (const int removed = remove_backup(ops, target)) return Failure{removed, target.BackupPath()};
  if (const int named = file.Name(target.backup)) {
    restore_backup(ops, target);
    return Failure{named, target.BackupPath()};
  }
  const int swapped = -ops.Exchange(target.folder.fd(), target.backup, target.name());
  if (lacks_exchange(swapped)) {
    if (Outcome failure = swap_by_renames(ops, target)) return failure;
  } else if (swapped != 0) {
    ops.Unlink(target.folder.fd(), target.backup);
    restore_backup(ops, target);
    return Failure{swapped, target.path};
  }
  return failed(target.folder.Sync(), target.path);
}

// A target that does not exist yet: created unnamed, with the umask's permission bits,
// and named once complete.
Outcome create_target(FileOps& ops, Folder& folder, const std::string& path,
                      std::string_view content) {
  NewFile file(ops, folder);
  int error = file.Open(0666);
  if (error == 0) error = file.Write(content);
  if (error == 0) error = file.Name(folder.name());
  if (error == 0) error = folder.Sync();
  return failed(error, path);
}

// The target's content and extended attributes, read through one descriptor. Attributes
// that cannot be read are not known, and the save then writes in place.
int read_target(FileOps& ops, Target& target) {
  const int fd = ops.OpenRead(target.folder.fd(), target.name());
  if (fd < 0) return -fd;
  int error = read_all(ops, fd, target.old_content);
  if (error == 0) {
    Xattrs xattrs;
    if (read_xattrs(ops, fd, xattrs) == 0) target.xattrs = std::move(xattrs);
  }
  const int closed = -ops.Close(fd);
  return error != 0 ? error : closed;
}

// Learns what the target is now. A file this user may not write is not replaced, as
// opening it for writing would fail.
Outcome inspect(FileOps& ops, Target& target, bool& exists) {
  const int found = ops.Stat(target.folder.fd(), target.name(), target.info);
  exists = found != -ENOENT;
  if (!exists) return std::nullopt;
  if (found < 0) return Failure{-found, target.path};
  if (!S_ISREG(target.info.st_mode)) return not_regular(target.info, target.path);
  if (const int error = ops.Access(target.folder.fd(), target.name())) {
    return Failure{-error, target.path};
  }
  return failed(read_target(ops, target), target.path);
}

Outcome save(const std::string& path, std::string_view content, FileOps& ops) {
  std::string resolved;
  if (const int error = resolve_links(path, resolved)) return Failure{error, path};
  Folder folder(ops);
  if (const int error = folder.Open(resolved)) return Failure{error, path};
  Target target{path, folder, {}, {}, {}, {}, {}, 0600};
  bool exists = false;
  if (Outcome failure = inspect(ops, target, exists)) return failure;
  if (!exists) return create_target(ops, folder, path, content);
  // Saving what the file already holds (a second "OK", or no change) must not turn the
  // backup into a copy of it: the backup keeps the content before the last real change.
  if (target.old_content == content) return std::nullopt;
  if (Outcome failure = check_backup(ops, target)) return failure;
  if (target.info.st_nlink == 1) {
    bool all_kept = true;
    Outcome outcome = replace_by_rename(ops, target, content, all_kept);
    if (all_kept) return outcome;
  }
  return write_in_place(ops, target, content);
}

std::string reason(int error) {
  return error == kNotRegular ? "it is not a regular file" : std::strerror(error);
}

}  // namespace

SaveResult save_file(const std::string& path, std::string_view content, FileOps& ops) {
  if (const Outcome failure = save(path, content, ops)) {
    return {false, failure->path + ": " + reason(failure->error)};
  }
  return {true, {}};
}

SaveResult save_file(const std::string& path, std::string_view content) {
  FileOps ops;
  return save_file(path, content, ops);
}

}  // namespace config
