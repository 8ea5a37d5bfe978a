#include "SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "Candidate.h"
#include "KeptLines.h"
#include "NewFile.h"
#include "SiblingName.h"
#include "StagingName.h"

namespace config {

namespace {

constexpr int kMaxLinks = 40;

// Why a save failed where no error number says it.
enum Reason : int {
  kNotRegular = -1,      // the file at the path is no regular file (a FIFO, a device)
  kForeignLink = -2,     // a link at the path belongs to another user
  kBecameLink = -3,      // the path became a symbolic link after the editor started
  kBusy = -4,            // another save held the folder's lock too long
  kReplacedMeanwhile = -5,  // another program put another file at the path during the save
  kChanged = -6,         // the file is not the one noted at start
  kKeptChanged = -7,     // the file the kept lines come from changed during the save
};

// The save's Reason for an error of copying the kept lines.
int kept_error(int error) { return error == KeptLines::kChangedMeanwhile ? kKeptChanged : error; }

// A failed step: its error number (or Reason) and the path of the file it is about.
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

// The path the symbolic link at `link` names, taken relative to the link's own folder;
// `target` stays empty when `link` is no link. The link is opened once, so its owner and
// its text are those of the same link.
int link_target(const std::string& link, std::string& target) {
  const int fd = ::open(link.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;  // what is wrong with the path, the save then says
  struct stat info {};
  std::vector<char> buffer(PATH_MAX);
  ssize_t length = -1;
  int error = 0;
  if (::fstat(fd, &info) == 0 && S_ISLNK(info.st_mode)) {
    if (!owned_by_user_or_root(info)) error = kForeignLink;
    if (error == 0) length = ::readlinkat(fd, "", buffer.data(), buffer.size());
  }
  ::close(fd);
  if (error != 0 || length <= 0) return error;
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

// The file being saved: its folder, the file as opened, and the backup beside it.
struct Target {
  Target(FileOps& ops, const SaveTarget& noted, Folder& folder)
      : ops(ops), noted(noted), folder(folder), found(noted.expected) {}
  ~Target() {
    if (fd >= 0) ops.Close(fd);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  FileOps& ops;
  const SaveTarget& noted;
  Folder& folder;
  int fd = -1;  // the file, open for reading and writing, once it is found
  struct stat info {};
  std::optional<Xattrs> xattrs;  // its extended attributes, when they could be read
  std::string backup;            // the backup's name in the folder
  FileIdentity found;            // what is at the path: the file found, or the one made
  bool touched = false;          // the save changed what is at the path

  const std::string& path() const { return noted.path; }
  const std::string& name() const { return folder.name(); }
  std::string BackupPath() const { return folder.PathOf(backup); }
  mode_t Mode() const { return info.st_mode & 07777; }
  std::string Staging(Staged role) const { return staging_name(name(), role, folder.NameLimit()); }
  // Notes what the save left at the path.
  void NoteLeft() {
    struct stat now {};
    found = ops.Stat(folder.fd(), name(), now) == 0 ? FileIdentity::Of(now) : FileIdentity{};
  }
};

// A staging name this save gave a file: removed again unless released.
class StagedName {
 public:
  StagedName(FileOps& ops, const Folder& folder, std::string name)
      : ops_(ops), folder_(folder), name_(std::move(name)) {}
  ~StagedName() {
    if (!name_.empty()) ops_.Unlink(folder_.fd(), name_);
  }
  StagedName(const StagedName&) = delete;
  StagedName& operator=(const StagedName&) = delete;
  const std::string& name() const { return name_; }
  // Leaves the name to what holds it now: the file took its place, or it is kept.
  void Release() { name_.clear(); }

 private:
  FileOps& ops_;
  const Folder& folder_;
  std::string name_;
};

Outcome not_regular(const struct stat& info, const std::string& path) {
  return Failure{S_ISDIR(info.st_mode) ? EISDIR : kNotRegular, path};
}

// A second save into the folder waits for the first to end; a file system that keeps no
// such locks (some network ones) is saved without one.
int lock_folder(FileOps& ops, const Folder& folder) {
  const int error = -ops.Lock(folder.fd());
  if (error == EWOULDBLOCK) return kBusy;
  if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS) return 0;
  return error;
}

// Opens the file at the path without following a link there, and learns what it is. A
// file this user may not write is not replaced, as opening it for writing fails. An
// absent file leaves `fd` closed and `found` empty.
Outcome open_target(FileOps& ops, Target& target) {
  target.found = {};
  struct stat seen {};
  const int looked = ops.Stat(target.folder.fd(), target.name(), seen);
  if (looked == -ENOENT) return std::nullopt;
  if (looked < 0) return Failure{-looked, target.path()};
  if (S_ISLNK(seen.st_mode)) return Failure{kBecameLink, target.path()};
  if (!S_ISREG(seen.st_mode)) return not_regular(seen, target.path());
  const int fd = ops.OpenTarget(target.folder.fd(), target.name());
  if (fd == -ENOENT) return std::nullopt;
  if (fd == -ELOOP) return Failure{kBecameLink, target.path()};
  if (fd < 0) return Failure{-fd, target.path()};
  target.fd = fd;
  if (::fstat(fd, &target.info) != 0) return Failure{errno, target.path()};
  if (!S_ISREG(target.info.st_mode)) return not_regular(target.info, target.path());
  target.found = FileIdentity::Of(target.info);
  return std::nullopt;
}

// A backup that is a folder or another non-regular file, or that this user may not write,
// stops the save before anything changes. A link there is replaced as a name, never read
// or written through; nor is the previous backup's content ever read.
Outcome check_backup(FileOps& ops, Target& target) {
  target.backup = sibling_name(target.name(), ".bak", target.folder.NameLimit());
  struct stat info {};
  const int found = ops.Stat(target.folder.fd(), target.backup, info);
  if (found == -ENOENT) return std::nullopt;
  if (found < 0) return Failure{-found, target.BackupPath()};
  if (S_ISLNK(info.st_mode)) return std::nullopt;
  if (!S_ISREG(info.st_mode)) return not_regular(info, target.BackupPath());
  return failed(-ops.Access(target.folder.fd(), target.backup), target.BackupPath());
}

// Gives the staged file the backup's name, replacing the previous backup (or a link there)
// in one step, so the previous backup stays whole until then.
Outcome name_backup(FileOps& ops, Target& target, StagedName& staged) {
  if (const int error = -ops.Rename(target.folder.fd(), staged.name(), target.backup)) {
    return Failure{error, target.BackupPath()};
  }
  staged.Release();
  return std::nullopt;
}

// A copy of the old content, complete and synced, staged under its own name, with the
// target's owner, group and mode as far as this user may give them (only root can give a
// file away; a copy that keeps this user as owner loses the set-id bits) and its
// attributes as far as they can be given.
int copy_old_content(Target& target, NewFile& copy) {
  if (const int error = copy.Open(0600)) return error;
  const bool owned = copy.TakeOwner(target.info) == 0;
  if (const int error = copy.SetMode(owned ? target.Mode() : target.Mode() & 0777)) return error;
  if (target.xattrs) copy.TakeXattrs(*target.xattrs);
  if (const int error = copy.CopyFrom(target.fd, target.info.st_size)) return error;
  return copy.Name(copy.staging());
}

// The target written where it is, through the descriptor that was checked: the backup
// first, then the new bytes over the old ones, and the file cut to their length only once
// they are all written. A kill part-way may leave the target incomplete; the backup then
// holds the old content whole.
Outcome write_in_place(FileOps& ops, Target& target, const SaveContent& content) {
  // Lines kept from this very file are read before it is written over: into memory, the
  // one case where a save holds them.
  std::string held;
  const bool holds = content.CopiesFrom(ops, target.fd);
  if (holds) {
    if (const int error = content.Hold(ops, held)) return Failure{kept_error(error), target.path()};
  }
  NewFile copy(ops, target.folder, target.Staging(Staged::kOld));
  if (const int error = copy_old_content(target, copy)) return Failure{error, target.BackupPath()};
  StagedName staged(ops, target.folder, copy.staging());
  if (Outcome failure = name_backup(ops, target, staged)) return failure;
  if (const int error = target.folder.Sync()) return Failure{error, target.BackupPath()};
  target.touched = true;
  int error = holds ? write_all_at(ops, target.fd, held.data(), held.size(), 0)
                    : kept_error(content.WriteOver(ops, target.fd));
  if (error == 0) error = -ops.Truncate(target.fd, content.size());
  if (error == 0) error = -ops.Sync(target.fd);
  return failed(error, target.path());
}

// Whether the file at `name` is still the one that was opened.
bool is_opened_file(FileOps& ops, const Target& target, const std::string& name) {
  struct stat now {};
  return ops.Stat(target.folder.fd(), name, now) == 0 &&
         FileIdentity::Of(now).SameFile(FileIdentity::Of(target.info));
}

// The swap must have taken out the file that was checked. Another program may have put
// another one at the path since: it is swapped back, so that it stays where its program
// put it, and the save fails.
Outcome check_swapped_out(FileOps& ops, Target& target, StagedName& staged) {
  if (is_opened_file(ops, target, staged.name())) return std::nullopt;
  if (ops.Exchange(target.folder.fd(), staged.name(), target.name()) == 0) {
    target.touched = false;
  } else {
    staged.Release();  // it holds the other program's file
  }
  return Failure{kReplacedMeanwhile, target.path()};
}

// Where the file system cannot swap two names: a copy of the old content is staged to
// become the backup, then the new content is renamed over the target, then the copy over
// the backup. A kill between the two renames leaves the copy under its staging name,
// which the next save removes.
Outcome swap_by_renames(FileOps& ops, Target& target, StagedName& staged_new) {
  NewFile copy(ops, target.folder, target.Staging(Staged::kOld));
  if (const int error = copy_old_content(target, copy)) return Failure{error, target.path()};
  StagedName staged_old(ops, target.folder, copy.staging());
  if (!is_opened_file(ops, target, target.name())) return Failure{kReplacedMeanwhile, target.path()};
  if (const int error = -ops.Rename(target.folder.fd(), staged_new.name(), target.name())) {
    return Failure{error, target.path()};
  }
  staged_new.Release();
  target.touched = true;
  if (Outcome failure = name_backup(ops, target, staged_old)) {
    staged_old.Release();  // the old content stays under the staging name
    return failure;
  }
  return std::nullopt;
}

// Errors by which a file system says it cannot swap two names.
bool lacks_exchange(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The new file, complete and synced, with the target's owner, group, mode and extended
// attributes, staged under its own name. `all_kept` says false (and nothing is staged)
// when it cannot be given the target's owner or any of its attributes.
int stage_new_content(Target& target, NewFile& file, const SaveContent& content, bool& all_kept) {
  if (const int error = file.Open(0600)) return error;
  const int owner = file.TakeOwner(target.info);
  all_kept = owner != EPERM;
  if (!all_kept) return 0;
  if (owner != 0) return owner;
  if (const int error = file.SetMode(target.Mode())) return error;
  // After the mode, so that an access list's mask ends up as the target's; before the
  // content, so that its sync covers them. An attribute this user may not give (a
  // security label), or that could not be read, is kept by writing in place instead.
  all_kept = target.xattrs && file.TakeXattrs(*target.xattrs) == 0;
  if (!all_kept) return 0;
  if (const int error = file.Write(content)) return kept_error(error);
  return file.Name(file.staging());
}

// The target replaced by a new file: the new content, staged, swaps names with the target
// in one step, and the old file, with all it had, then takes the backup's name. The folder
// holds the target (old or new, complete) at every instant, and the previous backup until
// the old file replaces it.
Outcome replace_by_rename(FileOps& ops, Target& target, const SaveContent& content,
                          bool& all_kept) {
  NewFile file(ops, target.folder, target.Staging(Staged::kNew));
  if (const int error = stage_new_content(target, file, content, all_kept)) {
    return Failure{error, target.path()};
  }
  if (!all_kept) return std::nullopt;
  StagedName staged(ops, target.folder, file.staging());
  const int swapped = -ops.Exchange(target.folder.fd(), staged.name(), target.name());
  if (lacks_exchange(swapped)) {
    if (Outcome failure = swap_by_renames(ops, target, staged)) return failure;
  } else {
    if (swapped != 0) return Failure{swapped, target.path()};
    target.touched = true;
    if (Outcome failure = check_swapped_out(ops, target, staged)) return failure;
    if (Outcome failure = name_backup(ops, target, staged)) {
      staged.Release();  // the old file stays under the staging name, for the user to find
      return failure;
    }
  }
  return failed(target.folder.Sync(), target.path());
}

// A target that does not exist yet: created unnamed, with the umask's permission bits,
// and named once complete. A file that appeared at the path meanwhile is not replaced.
Outcome create_target(FileOps& ops, Target& target, const SaveContent& content) {
  NewFile file(ops, target.folder, target.Staging(Staged::kNew));
  int error = file.Open(0666);
  if (error == 0) error = kept_error(file.Write(content));
  if (error == 0) error = file.Name(target.name());
  if (error == EEXIST) {
    target.NoteLeft();
    return Failure{kChanged, target.path()};
  }
  if (error == 0) {
    target.touched = true;
    error = target.folder.Sync();
  }
  return failed(error, target.path());
}

// The steps after the target was found to be the file noted at start.
Outcome write_target(FileOps& ops, Target& target, const SaveContent& content) {
  if (!target.found.exists) return create_target(ops, target, content);
  // Saving what the file already holds (a second "OK", or no change) must not turn the
  // backup into a copy of it: the backup keeps the content before the last real change.
  bool same = false;
  if (const int error = content.SameAs(ops, target.fd, target.info.st_size, same)) {
    return Failure{error, target.path()};
  }
  if (same) return std::nullopt;
  Xattrs xattrs;
  if (read_xattrs(ops, target.fd, xattrs) == 0) target.xattrs = std::move(xattrs);
  if (Outcome failure = check_backup(ops, target)) return failure;
  if (target.info.st_nlink == 1) {
    bool all_kept = true;
    Outcome outcome = replace_by_rename(ops, target, content, all_kept);
    if (all_kept) return outcome;
  }
  return write_in_place(ops, target, content);
}

Outcome save(Target& target, const SaveContent& content, FileOps& ops) {
  if (const int error = lock_folder(ops, target.folder)) return Failure{error, target.path()};
  target.folder.RemoveStrays();
  if (Outcome failure = open_target(ops, target)) {
    target.found = target.noted.expected;
    return failure;
  }
  if (!(target.found == target.noted.expected)) return Failure{kChanged, target.path()};
  Outcome outcome = write_target(ops, target, content);
  if (outcome && outcome->error != kChanged) {
    if (target.touched) {
      target.NoteLeft();
    } else {
      target.found = target.noted.expected;
    }
  }
  return outcome;
}

std::string reason(int error) {
  switch (error) {
    case kNotRegular: return "it is not a regular file";
    case kForeignLink: return "it is a link owned by another user";
    case kBecameLink: return "it was made a symbolic link after the editor started";
    case kBusy: return "another save into its folder has not ended";
    case kReplacedMeanwhile: return "another program replaced it during the save";
    case kChanged: return "it was changed by another program after the editor started";
    case kKeptChanged:
      return "the file whose other lines it keeps was changed by another program during the save";
    default: return std::strerror(error);
  }
}

}  // namespace

SaveTarget note_save_target(const std::string& path) {
  SaveTarget target{path, path, 0, {}};
  target.refusal = resolve_links(path, target.resolved);
  struct stat info {};
  if (target.refusal == 0 && ::lstat(target.resolved.c_str(), &info) == 0) {
    target.expected = FileIdentity::Of(info);
  }
  return target;
}

SaveResult save_file(const SaveTarget& noted, const SaveContent& content, FileOps& ops) {
  SaveResult result;
  result.found = noted.expected;
  Outcome failure;
  if (noted.refusal != 0) {
    failure = Failure{noted.refusal, noted.path};
  } else {
    Folder folder(ops);
    if (const int error = folder.Open(noted.resolved)) {
      failure = Failure{error, noted.path};
    } else {
      Target target(ops, noted, folder);
      failure = save(target, content, ops);
      result.found = target.found;
    }
  }
  result.ok = !failure;
  if (failure) {
    result.changed = failure->error == kChanged;
    result.error = failure->path + ": " + reason(failure->error);
  }
  return result;
}

SaveResult save_file(const std::string& path, const SaveContent& content, FileOps& ops) {
  return save_file(note_save_target(path), content, ops);
}

SaveResult save_file(const std::string& path, const SaveContent& content) {
  FileOps ops;
  return save_file(path, content, ops);
}

}  // namespace config
