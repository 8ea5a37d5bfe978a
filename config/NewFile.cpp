#include "NewFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "StagingName.h"

namespace config {

namespace {

// What a copy or a comparison holds in memory at once, however large the file.
constexpr std::size_t kBlock = 64 * 1024;

// Whether the process `pid` still runs (one of another user's counts).
bool process_runs(pid_t pid) {
  if (pid == ::getpid()) return false;  // this one makes no save while it looks
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Reads up to `size` bytes at `offset`, retrying when a signal interrupts.
long read_at(FileOps& ops, int fd, char* data, std::size_t size, off_t offset) {
  long got;
  do {
    got = ops.Read(fd, data, size, offset);
  } while (got == -EINTR);
  return got;
}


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
// takes no more room copied than it did. Where holes cannot be found, all is data.
int copy_sparse(FileOps& ops, int in, int out, off_t size) {
  std::vector<char> block(kBlock);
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
  return -ops.Truncate(out, size);
}

}  // namespace

bool lacks_unnamed_files(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// ENOTSUP is EOPNOTSUPP on Linux.
bool keeps_no_modes(int error) { return error == ENOSYS || error == EOPNOTSUPP; }

Folder::~Folder() {
  if (fd_ >= 0) ops_.Close(fd_);
}

int Folder::Open(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  prefix_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  const int fd = ops_.OpenFolder(prefix_.empty() ? "." : prefix_);
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

std::size_t Folder::NameLimit() const {
  const long limit = ::fpathconf(fd_, _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The names are gathered first, as removing entries while the folder is read may make
// the reading skip or repeat some.
void Folder::RemoveStrays() {
  const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> strays;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t maker = staging_process(entry->d_name);
    if (maker > 0 && !process_runs(maker)) strays.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : strays) ops_.Unlink(fd_, name);
}

NewFile::~NewFile() {
  if (fd_ >= 0) ops_.Close(fd_);
  if (named_) ops_.Unlink(folder_.fd(), staging_);
}

int NewFile::Open(mode_t mode) {
  int fd = ops_.OpenTemp(folder_.fd(), mode);
  if (fd < 0 && lacks_unnamed_files(-fd)) {
    fd = ops_.Create(folder_.fd(), staging_, mode);
    named_ = fd >= 0;
  }
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

int NewFile::TakeOwner(const struct stat& like) {
  struct stat own {};
  if (::fstat(fd_, &own) != 0) return errno;
  if (own.st_uid == like.st_uid && own.st_gid == like.st_gid) return 0;
  const int error = -ops_.Chown(fd_, like.st_uid, like.st_gid);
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

int NewFile::CopyFrom(int from, off_t size) {
  if (const int error = copy_sparse(ops_, from, fd_, size)) return error;
  return -ops_.Sync(fd_);
}

// An unnamed file is linked while it is open; a named one is closed and renamed.
int NewFile::Name(const std::string& name) {
  const int fd = fd_;
  fd_ = -1;
  if (!named_) {
    const int linked = -ops_.Link(fd, folder_.fd(), name);
    const int closed = -ops_.Close(fd);
    if (linked != 0) return linked;
    // A close that reports a failure takes the name back: the content may not be whole.
    if (closed != 0) ops_.Unlink(folder_.fd(), name);
    return closed;
  }
  if (const int closed = -ops_.Close(fd)) return closed;
  if (name != staging_) {
    if (const int error = -ops_.Rename(folder_.fd(), staging_, name)) return error;
  }
  named_ = false;
  return 0;
}

int write_all(FileOps& ops, int fd, std::string_view data) {
  while (!data.empty()) {
    const long written = ops.Write(fd, data.data(), data.size());
    if (written == -EINTR) continue;
    if (written < 0) return static_cast<int>(-written);
    if (written == 0) return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int write_all_at(FileOps& ops, int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const long written = ops.WriteAt(fd, data, size, offset);
    if (written == -EINTR) continue;
    if (written < 0) return static_cast<int>(-written);
    if (written == 0) return ENOSPC;
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return 0;
}

int same_content(FileOps& ops, int fd, off_t size, std::string_view content, bool& same) {
  same = false;
  if (size < 0 || static_cast<std::size_t>(size) != content.size()) return 0;
  std::vector<char> block(std::min(kBlock, content.size()) + 1);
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
