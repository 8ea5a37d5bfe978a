#include "config/save/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "config/read/KeptLines.h"
#include "config/save/NewFile.h"
#include "config/save/SiblingName.h"
#include "config/save/StagingName.h"
#include "config/save/Strays.h"

namespace config {

namespace {

// Why a save failed where no error number says it (kForeignLink is the path's).
enum Reason : int {
  kNotRegular = -1,        // the file at the path is no regular file (a FIFO, a device)
  kBecameLink = -3,        // the path became a symbolic link after the editor started
  kChanged = -6,           // the file is not the one noted at start, or changed meanwhile
  kKeptChanged = -7,       // the file the kept lines come from changed during the save
  kFolderUnwritable = -8,  // the file may be written, but not its folder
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
  Strays strays;                 // what killed saves left, and what it says
  std::string pending;           // this save's mark that the target is being written in place

  const std::string& path() const { return noted.path; }
  const std::string& name() const { return folder.name(); }
  std::string BackupPath() const { return folder.PathOf(backup); }
  mode_t Mode() const { return info.st_mode & 07777; }
  // Notes what the save left at the path.
  void NoteLeft() {
    struct stat now {};
    found = ops.Stat(folder.fd(), name(), now) == 0 ? FileIdentity::Of(now) : FileIdentity{};
  }
};

Outcome not_regular(const struct stat& info, const std::string& path) {
  return Failure{S_ISDIR(info.st_mode) ? EISDIR : kNotRegular, path};
}

Outcome changed(Target& target) {
  target.NoteLeft();
  return Failure{kChanged, target.path()};
}

// Saves into one folder wait for each other. A lock still held after the wait (any user
// who may read the folder can take one) or a file system that keeps no locks (some
// network ones) leaves the save to its checks of the target alone.
int lock_folder(FileOps& ops, const Folder& folder) {
  const int error = -ops.Lock(folder.fd());
  if (error == EWOULDBLOCK || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ||
      error == ENOSYS)
    return 0;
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
  if (const int error = -ops.StatOpen(fd, target.info)) return Failure{error, target.path()};
  if (!S_ISREG(target.info.st_mode)) return not_regular(target.info, target.path());
  target.found = FileIdentity::Of(target.info);
  return std::nullopt;
}

// Whether the file at the name is still the one opened, and nothing wrote to it since;
// the content is looked at last, as the step that follows writes or replaces it.
bool unchanged(FileOps& ops, const Target& target) {
  struct stat named {};
  struct stat now {};
  const FileIdentity opened = FileIdentity::Of(target.info);
  return ops.Stat(target.folder.fd(), target.name(), named) == 0 &&
         FileIdentity::Of(named).SameFile(opened) && ops.StatOpen(target.fd, now) == 0 &&
         FileIdentity::Of(now).SameVersion(opened);
}

// A file this user may write in a folder they may not: neither its backup nor a new file
// can be made there, and the failure says so.
Outcome check_folder(FileOps& ops, const Target& target) {
  if (ops.Access(target.folder.fd(), ".") == -EACCES) return Failure{kFolderUnwritable, target.path()};
  return std::nullopt;
}

// A backup that is a folder or another non-regular file, or that this user may not write,
// stops the save before anything changes. A link there is replaced as a name, never read
// or written through; nor is the previous backup's content ever read. A backup that is a
// second name of the target (a save was killed just after giving it) holds nothing the
// target does not: the name goes, so the target has its own links again.
Outcome check_backup(FileOps& ops, Target& target) {
  struct stat info {};
  const int found = ops.Stat(target.folder.fd(), target.backup, info);
  if (found == -ENOENT) return std::nullopt;
  if (found < 0) return Failure{-found, target.BackupPath()};
  if (S_ISLNK(info.st_mode)) return std::nullopt;
  if (!S_ISREG(info.st_mode)) return not_regular(info, target.BackupPath());
  if (FileIdentity::Of(info).SameFile(FileIdentity::Of(target.info))) {
    if (const int error = -ops.Unlink(target.folder.fd(), target.backup)) {
      return Failure{error, target.BackupPath()};
    }
    return failed(-ops.StatOpen(target.fd, target.info), target.path());
  }
  return failed(-ops.Access(target.folder.fd(), target.backup), target.BackupPath());
}

// Errors by which a file system says it has no hard links.
bool lacks_links(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK; }

// A second name for the file at `from`, under a new staging name of `role`.
int link_name_staged(FileOps& ops, const Folder& folder, const std::string& from, Staged role,
                     std::string& name) {
  int error = EEXIST;
  for (int tries = 0; tries < 16 && error == EEXIST; ++tries) {
    name = folder.Staging(role);
    error = -ops.LinkName(folder.fd(), from, name);
  }
  return error;
}

// A copy of the old content, as far as the file reaches now, complete and synced, staged
// under its own name, with the target's owner, group and mode as far as this user may
// give them (only root can give a file away; a copy that keeps this user as owner loses
// the set-id bits, and one that keeps this user's group loses the group's bits, so that
// no one reads it who could not read the target) and its attributes as far as they can be
// given.
int copy_old_content(Target& target, NewFile& copy) {
  if (const int error = copy.Open(0600)) return error;
  mode_t kept = 07777;
  if (copy.TakeOwner(target.info) != 0) kept = copy.TakeGroup(target.info) == 0 ? 0777 : 0707;
  if (const int error = copy.SetMode(target.Mode() & kept)) return error;
  if (target.xattrs) copy.TakeXattrs(*target.xattrs);
  if (const int error = copy.CopyFrom(target.fd)) return error;
  return copy.Stage();
}

// Step: a copy of the old content takes the backup's name, replacing the previous backup
// in one step, and the folder is synced. With `mark`, a second name (the pending mark)
// tells a later save, should this one die while writing the target in place, that the
// backup holds the last whole version. If the process dies before the backup is named,
// the copy is left under a staging name, and the next save removes it as the target's
// content; after, the backup holds the old content whole.
Outcome back_up_by_copy(FileOps& ops, Target& target, bool mark) {
  NewFile copy(ops, target.folder, Staged::kOld);
  if (const int error = copy_old_content(target, copy)) return Failure{error, target.BackupPath()};
  // Grown or rewritten while it was copied: the copy is not what the user saw.
  if (!unchanged(ops, target)) return changed(target);
  if (mark) {
    const int error = link_name_staged(ops, target.folder, copy.staging(), Staged::kPending,
                                       target.pending);
    if (error != 0) target.pending.clear();
    if (error != 0 && !lacks_links(error)) return Failure{error, target.BackupPath()};
  }
  if (const int error = -ops.Rename(target.folder.fd(), copy.staging(), target.backup)) {
    return Failure{error, target.BackupPath()};
  }
  copy.Release();
  return failed(target.folder.Sync(), target.BackupPath());
}

// Step: the old file takes the backup's name as a second name, replacing the previous
// backup in one step, and the folder is synced: the old file keeps all it had. If the
// process dies between, the second name is left under a staging name, which the next save
// removes as the target's own; after, the target and the backup are one file, the old
// content. Where the file system has no hard links, a copy is made instead.
Outcome back_up_by_link(FileOps& ops, Target& target) {
  std::string staged;
  if (const int error = link_staged(ops, target.folder, target.fd, Staged::kOld, staged)) {
    if (lacks_links(error)) return back_up_by_copy(ops, target, false);
    return unchanged(ops, target) ? Failure{error, target.path()} : changed(target);
  }
  if (const int error = -ops.Rename(target.folder.fd(), staged, target.backup)) {
    ops.Unlink(target.folder.fd(), staged);
    return Failure{error, target.BackupPath()};
  }
  return failed(target.folder.Sync(), target.BackupPath());
}

// Step: the new bytes over the old ones, through the descriptor that was checked just
// before; the file is cut to their length only where it was longer (some file systems
// refuse to set a length), and synced. An append by another program since that look is
// kept: it is not cut off, and where old bytes lie between it and the new ones, the save
// reports the change. If the process dies part-way, the target may be cut short or mixed;
// the backup holds the old content whole, and the pending mark says so to the next save.
Outcome overwrite(FileOps& ops, Target& target, const SaveContent& content,
                  const std::string* held) {
  if (!unchanged(ops, target)) return changed(target);
  target.touched = true;
  const off_t length = content.size();
  const off_t old_length = target.info.st_size;
  int error = held != nullptr ? write_all_at(ops, target.fd, held->data(), held->size(), 0)
                              : kept_error(content.WriteOver(ops, target.fd));
  struct stat now {};
  if (error == 0) error = -ops.StatOpen(target.fd, now);
  if (error != 0) return Failure{error, target.path()};
  const bool appended = now.st_size > std::max(length, old_length);
  if (!appended && now.st_size > length) error = -ops.Truncate(target.fd, length);
  if (error == 0) error = -ops.Sync(target.fd);
  if (error == 0 && appended && old_length > length) return changed(target);
  return failed(error, target.path());
}

// The target written where it is: the backup first (unless a killed save left the backup
// as the last whole version), then the new bytes. Lines kept from this very file are read
// before it is written over: into memory, the one case where a save holds them.
Outcome write_in_place(FileOps& ops, Target& target, const SaveContent& content) {
  std::string held;
  const bool holds = content.CopiesFrom(ops, target.fd);
  if (holds) {
    if (const int error = content.Hold(ops, held)) return Failure{kept_error(error), target.path()};
  }
  if (!target.strays.backup_is_last_whole) {
    if (Outcome failure = back_up_by_copy(ops, target, true)) return failure;
  }
  return overwrite(ops, target, content, holds ? &held : nullptr);
}

// Whether the file under the staging name `name`, swapped out, is the one opened and
// unwritten since.
bool swapped_out_unchanged(FileOps& ops, const Target& target, const std::string& name) {
  struct stat now {};
  return ops.Stat(target.folder.fd(), name, now) == 0 &&
         FileIdentity::Of(now).SameVersion(FileIdentity::Of(target.info));
}

// Errors by which a file system says it cannot swap two names.
bool lacks_exchange(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Where the file system cannot swap names: the staged file is renamed over the target,
// just after the last look. Another program's write that came between went into the old
// file, now only the backup: it is put back at the path, in place of the new file, and
// the save reports the change.
Outcome rename_in(FileOps& ops, Target& target, NewFile& file) {
  if (const int error = -ops.Rename(target.folder.fd(), file.staging(), target.name())) {
    return Failure{error, target.path()};
  }
  file.Release();
  target.touched = true;
  struct stat now {};
  if (ops.StatOpen(target.fd, now) == 0 &&
      FileIdentity::Of(now).SameVersion(FileIdentity::Of(target.info))) {
    return std::nullopt;
  }
  if (ops.Rename(target.folder.fd(), target.backup, target.name()) == 0) target.touched = false;
  return changed(target);
}

// Step: the staged new file and the target swap names in one step, just after a last look
// that the target is the file noted. If the file swapped out is not that file unwritten
// (another program came between), it is swapped back and the save reports the change.
// After it, the target holds the new content, and the old file, still the backup, loses
// its staging name (a kill before leaves that name, which the next save removes as the
// backup's own). Where the file system cannot swap, rename_in takes its place.
Outcome swap_in(FileOps& ops, Target& target, NewFile& file) {
  if (!unchanged(ops, target)) return changed(target);
  const int swapped = -ops.Exchange(target.folder.fd(), file.staging(), target.name());
  if (lacks_exchange(swapped)) return rename_in(ops, target, file);
  if (swapped != 0) return Failure{swapped, target.path()};
  target.touched = true;
  if (swapped_out_unchanged(ops, target, file.staging())) return std::nullopt;
  if (ops.Exchange(target.folder.fd(), file.staging(), target.name()) == 0) {
    target.touched = false;
  } else if (rename_no_replace(ops, target.folder.fd(), file.staging(),
                               target.folder.Staging(Staged::kOld)) == 0) {
    file.Release();  // the other program's file: kept, as a copy no save may remove unseen
  } else {
    file.Release();
  }
  return changed(target);
}

// Step: the new file, complete and synced, with the target's owner, group, mode and
// extended attributes, staged under its own name. `all_kept` says false (and nothing is
// staged) when it cannot be given the target's owner or any of its attributes. If the
// process dies after, the staged file is left, and the next save removes it: it holds
// only content no save finished.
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
  return file.Stage();
}

// The target replaced by a new file: staged, then the backup made, then swapped in. The
// folder holds the old content under the target's or the backup's name at every instant.
Outcome replace_by_rename(FileOps& ops, Target& target, const SaveContent& content,
                          bool& all_kept) {
  NewFile file(ops, target.folder, Staged::kNew);
  if (const int error = stage_new_content(target, file, content, all_kept)) {
    return Failure{error, target.path()};
  }
  if (!all_kept) return std::nullopt;
  if (!target.strays.backup_is_last_whole) {
    if (Outcome failure = back_up_by_link(ops, target)) return failure;
  }
  if (Outcome failure = swap_in(ops, target, file)) return failure;
  return failed(target.folder.Sync(), target.path());
}

// A target that does not exist yet: made unnamed (or under a staging name), with the
// umask's permission bits, and named once complete by a step that fails where a file
// appeared at the name meanwhile. Until then no file is at the name.
Outcome create_target(FileOps& ops, Target& target, const SaveContent& content) {
  NewFile file(ops, target.folder, Staged::kNew);
  int error = file.Open(0666);
  if (error == 0) error = kept_error(file.Write(content));
  if (error == 0) error = file.Name(target.name());
  if (error == EEXIST) return changed(target);
  if (error == 0) {
    target.touched = true;
    error = target.folder.Sync();
  }
  return failed(error, target.path());
}

// The steps after the target was found to be the file noted at start.
Outcome write_target(FileOps& ops, Target& target, const SaveContent& content) {
  if (!target.found.exists) {
    if (Outcome failure = check_folder(ops, target)) return failure;
    return create_target(ops, target, content);
  }
  // Saving what the file already holds (a second "OK", or no change) must not turn the
  // backup into a copy of it: the backup keeps the content before the last real change.
  bool same = false;
  if (const int error = content.SameAs(ops, target.fd, target.info.st_size, same)) {
    return Failure{error, target.path()};
  }
  if (same) return std::nullopt;
  if (Outcome failure = check_folder(ops, target)) return failure;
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

// Once the target is whole again, the marks that said it might not be go; so does this
// save's own where it failed before it wrote to the target.
void remove_marks(FileOps& ops, Target& target, bool whole) {
  if (!target.pending.empty() && (whole || !target.touched)) {
    ops.Unlink(target.folder.fd(), target.pending);
  }
  if (!whole) return;
  for (const std::string& mark : target.strays.marks) ops.Unlink(target.folder.fd(), mark);
}

Outcome save(Target& target, const SaveContent& content, FileOps& ops) {
  if (const int error = lock_folder(ops, target.folder)) return Failure{error, target.path()};
  if (Outcome failure = open_target(ops, target)) {
    target.found = target.noted.expected;
    return failure;
  }
  if (!(target.found == target.noted.expected)) return Failure{kChanged, target.path()};
  target.backup = sibling_name(target.name(), ".bak", target.folder.NameLimit());
  target.strays = remove_strays(ops, target.folder, target.fd, target.backup);
  Outcome outcome = write_target(ops, target, content);
  remove_marks(ops, target, !outcome);
  if (outcome && outcome->error != kChanged) {
    if (target.touched) {
      target.NoteLeft();
    } else {
      // A name the save gave the target (as the backup's) moved its change time, but no
      // one wrote to it: the next save expects it as it is, and nothing else.
      struct stat now {};
      const bool ours = target.fd >= 0 && ops.Stat(target.folder.fd(), target.name(), now) == 0 &&
                        FileIdentity::Of(now).SameVersion(FileIdentity::Of(target.info));
      target.found = ours ? FileIdentity::Of(now) : target.noted.expected;
    }
  }
  return outcome;
}

std::string reason(int error) {
  switch (error) {
    case kNotRegular: return "it is not a regular file";
    case kForeignLink: return "a link on its path is owned by another user";
    case kBecameLink: return "it was made a symbolic link after the editor started";
    case kChanged: return "it was changed by another program after the editor started";
    case kKeptChanged:
      return "the file whose other lines it keeps was changed by another program during the save";
    case kFolderUnwritable: return "its folder cannot be written";
    default: return std::strerror(error);
  }
}

// The path resolved again: another folder at it (a folder renamed, a link swapped in) is a
// change the user is asked about, as the file's own would be.
Outcome check_path(FileOps& ops, const SaveTarget& noted, SaveResult& result) {
  ResolvedPath now;
  if (const int error = resolve_path(ops, noted.path, now)) return Failure{error, noted.path};
  result.at = now;
  if (noted.at.folder && (!noted.at.folder->SameAs(*now.folder) || noted.at.name != now.name)) {
    struct stat info {};
    if (noted.at.folder->SameAs(*now.folder) &&
        ops.Stat(noted.at.folder->fd(), noted.at.name, info) == 0 && S_ISLNK(info.st_mode)) {
      return Failure{kBecameLink, noted.path};
    }
    result.found = identity_at(ops, now);
    return Failure{kChanged, noted.path};
  }
  if (noted.at.folder) result.at = noted.at;
  return std::nullopt;
}

}  // namespace

SaveTarget note_save_target(const std::string& path, FileOps& ops) {
  SaveTarget target;
  target.path = path;
  target.resolved = path;
  const int error = resolve_path(ops, path, target.at);
  if (error == kForeignLink) target.refusal = error;
  if (error == 0) {
    target.resolved = target.at.Path();
    target.expected = identity_at(ops, target.at);
  }
  return target;
}

SaveTarget note_save_target(const std::string& path) {
  FileOps ops;
  return note_save_target(path, ops);
}

FileIdentity identity_now(const SaveTarget& target) {
  FileOps ops;
  return identity_at(ops, target.at);
}

void expect_found(SaveTarget& target, const SaveResult& result) {
  target.expected = result.found;
  if (result.at.folder) {
    target.at = result.at;
    target.resolved = result.at.Path();
  }
}

SaveResult save_file(const SaveTarget& noted, const SaveContent& content, FileOps& ops) {
  SaveResult result;
  result.found = noted.expected;
  result.at = noted.at;
  Outcome failure;
  if (noted.refusal != 0) {
    failure = Failure{noted.refusal, noted.path};
  } else {
    failure = check_path(ops, noted, result);
  }
  if (!failure) {
    Folder folder(ops);
    if (const int error = folder.Open(result.at)) {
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
