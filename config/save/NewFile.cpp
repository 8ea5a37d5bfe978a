// NewFile.h: a file of new content, and the steps that name and compare files.
#include "config/save/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "config/save/StagingName.h"

namespace config {

namespace {

// How often a staging name is drawn again when one exists (another user may have made
// it): each draw is new, so a second clash means someone reads the names as they come.
constexpr int kNameTries = 16;

// Copies the bytes [from, to) of `in` to the same place in `out`; `ended` tells that `in`
// ended before `to`, as it may have shrunk.
int copy_range(FileOps& ops, int in, int out, off_t from, off_t to, std::vector<char>& block,
               bool& ended) {
  while (from < to) {
    const std::size_t want = std::min(block.size(), static_cast<std::size_t>(to - from));
    const long got = read_at(ops, in, block.data(), want, from);
    if (got < 0) return static_cast<int>(-got);
    if (got == 0) {
      ended = true;
      return 0;
    }
    if (const int error = write_all_at(ops, out, block.data(), static_cast<std::size_t>(got), from))
      return error;
    from += got;
  }
  return 0;
}

// Copies the data of `in` up to `size` and leaves its holes unwritten, so a sparse file
// takes no more room copied than it did. Where holes cannot be found, all is data. The
// length is set only where the copy ends in a hole: some file systems refuse to set it.
int copy_sparse(FileOps& ops, int in, int out, off_t size) {
  std::vector<char> block(kFileBlock);
  bool ended = false;
  for (off_t at = 0; at < size && !ended;) {
    off_t data = ops.Seek(in, at, SEEK_DATA);
    if (data == -ENXIO) break;  // only a hole is left
    off_t hole = data < 0 ? size : ops.Seek(in, data, SEEK_HOLE);
    if (data < 0) data = at;
    if (hole < 0 || hole > size) hole = size;
    if (const int error = copy_range(ops, in, out, data, hole, block, ended)) return error;
    at = std::max<off_t>(hole, data + 1);
  }
  struct stat copied {};
  if (const int error = -ops.StatOpen(out, copied)) return error;
  return copied.st_size == size ? 0 : -ops.Truncate(out, size);
}

// Errors by which a file system says it has no hard links, or no such rename.
bool lacks_call(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

}  // namespace

bool lacks_unnamed_files(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// ENOTSUP is EOPNOTSUPP on Linux.
bool keeps_no_modes(int error) { return error == ENOSYS || error == EOPNOTSUPP; }

int rename_no_replace(FileOps& ops, int folder, const std::string& from, const std::string& to) {
  const int renamed = -ops.RenameNoReplace(folder, from, to);
  if (!lacks_call(renamed) || renamed == EPERM) return renamed;
  const int linked = -ops.LinkName(folder, from, to);
  if (linked == 0) {
    ops.Unlink(folder, from);
    return 0;
  }
  if (!lacks_call(linked)) return linked;
  struct stat there {};
  const int looked = ops.Stat(folder, to, there);
  if (looked == 0) return EEXIST;
  if (looked != -ENOENT) return -looked;
  return -ops.Rename(folder, from, to);
}

int link_staged(FileOps& ops, const Folder& folder, int fd, Staged role, std::string& name) {
  int error = EEXIST;
  for (int tries = 0; tries < kNameTries && error == EEXIST; ++tries) {
    name = folder.Staging(role);
    error = -ops.Link(fd, folder.fd(), name);
  }
  return error;
}

NewFile::~NewFile() {
  if (fd_ >= 0) ops_.Close(fd_);
  if (held_) ops_.Unlink(folder_.fd(), staging_);
}

int NewFile::Open(mode_t mode) {
  int fd = ops_.OpenTemp(folder_.fd(), mode);
  if (fd < 0 && lacks_unnamed_files(-fd)) {
    fd = -EEXIST;
    // Incomplete, it holds content no step has finished, whatever it is to become.
    for (int tries = 0; tries < kNameTries && fd == -EEXIST; ++tries) {
      staging_ = folder_.Staging(Staged::kNew);
      fd = ops_.Create(folder_.fd(), staging_, mode);
    }
    held_ = fd >= 0;
  }
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

int NewFile::TakeOwner(const struct stat& like) {
  struct stat own {};
  if (const int error = -ops_.StatOpen(fd_, own)) return error;
  if (own.st_uid == like.st_uid && own.st_gid == like.st_gid) return 0;
  const int error = -ops_.Chown(fd_, like.st_uid, like.st_gid);
  return keeps_no_modes(error) ? 0 : error;
}

int NewFile::TakeGroup(const struct stat& like) {
  struct stat own {};
  if (const int error = -ops_.StatOpen(fd_, own)) return error;
  if (own.st_gid == like.st_gid) return 0;
  const int error = -ops_.Chown(fd_, static_cast<uid_t>(-1), like.st_gid);
  return keeps_no_modes(error) ? 0 : error;
}

int NewFile::SetMode(mode_t mode) {
  const int error = -ops_.Chmod(fd_, mode);
  return keeps_no_modes(error) ? 0 : error;
}

int NewFile::Write(const SaveContent& content) {
  if (const int error = content.WriteTo(ops_, fd_)) return error;
  return -ops_.Sync(fd_);
}

int NewFile::CopyFrom(int from) {
  struct stat now {};
  if (const int error = -ops_.StatOpen(from, now)) return error;
  if (const int error = copy_sparse(ops_, from, fd_, now.st_size)) return error;
  return -ops_.Sync(fd_);
}

int NewFile::SetLength(off_t length) {
  if (const int error = -ops_.Truncate(fd_, length)) return error;
  return -ops_.Sync(fd_);
}

// A close that reports a failure means the content may not be whole: the callers then
// take the name back.
int NewFile::CloseNamed() {
  const int fd = fd_;
  fd_ = -1;
  return -ops_.Close(fd);
}

int NewFile::Stage() {
  if (!held_) {
    if (const int error = link_staged(ops_, folder_, fd_, role_, staging_)) return error;
    held_ = true;
    return CloseNamed();
  }
  if (const int closed = CloseNamed()) return closed;
  if (role_ == Staged::kNew) return 0;
  // Complete now: it takes the name of its role.
  int error = EEXIST;
  for (int tries = 0; tries < kNameTries && error == EEXIST; ++tries) {
    const std::string name = folder_.Staging(role_);
    error = rename_no_replace(ops_, folder_.fd(), staging_, name);
    if (error == 0) staging_ = name;
  }
  return error;
}

// An unnamed file is linked while it is open; a named one is closed and renamed.
int NewFile::Name(const std::string& name) {
  if (!held_) {
    const int linked = -ops_.Link(fd_, folder_.fd(), name);
    const int closed = CloseNamed();
    if (linked != 0) return linked;
    if (closed != 0) ops_.Unlink(folder_.fd(), name);
    return closed;
  }
  if (const int closed = CloseNamed()) return closed;
  if (const int error = rename_no_replace(ops_, folder_.fd(), staging_, name)) return error;
  held_ = false;
  return 0;
}

int same_content(FileOps& ops, int fd, off_t size, std::string_view content, bool& same) {
  same = false;
  if (size < 0 || static_cast<std::size_t>(size) != content.size()) return 0;
  std::vector<char> block(std::min(kFileBlock, content.size()) + 1);
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t want = std::min(block.size(), content.size() - at);
    const long got = read_at(ops, fd, block.data(), want, static_cast<off_t>(at));
    if (got < 0) return static_cast<int>(-got);
    if (got == 0 || std::memcmp(block.data(), content.data() + at, static_cast<std::size_t>(got)) != 0)
      return 0;
    at += static_cast<std::size_t>(got);
  }
  same = true;
  return 0;
}

}  // namespace config

namespace config {

int same_files(FileOps& ops, int a, int b, bool& same) {
  same = false;
  struct stat first {};
  struct stat second {};
  if (const int error = -ops.StatOpen(a, first)) return error;
  if (const int error = -ops.StatOpen(b, second)) return error;
  if (first.st_size != second.st_size) return 0;
  std::vector<char> left(kFileBlock);
  std::vector<char> right(kFileBlock);
  for (off_t at = 0;;) {
    const long got = read_full(ops, a, left.data(), left.size(), at);
    if (got < 0) return static_cast<int>(-got);
    const long other = read_full(ops, b, right.data(), right.size(), at);
    if (other < 0) return static_cast<int>(-other);
    if (got != other || std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0)
      return 0;
    if (got == 0) break;
    at += got;
  }
  same = true;
  return 0;
}

}  // namespace config
