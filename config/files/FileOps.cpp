/*
 * Carries out single file system calls, turning each failure into a negated error number in the
 * return value, and asks Before ahead of each call so that a derived class can refuse it. The free
 * functions at the end build whole transfers on Read, Write and WriteAt, going on after short
 * counts and interruptions. The signs differ there: the two read helpers return a negative error,
 * the two write helpers a positive one. A descriptor that an opening method returns belongs to the
 * caller, who ends it with Close or ClosePath.
 */
#include "config/files/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <ctime>
#include <vector>

namespace config {

namespace {

// The call's result, or its error negated; errno is read at once, where it was set.
// One form for each result type: int, ssize_t (int or long by machine) and off_t.
template <typename Result>
Result result_of(Result result) {
  // Only a negative result is a failure, so a count of 0 or descriptor 0 passes through unchanged.
  return result < 0 ? -errno : result;
}

// Opens `name` in `folder`, retrying when a signal interrupts the open.
int open_in(int folder, const char* name, int flags, mode_t mode = 0) {
  int fd;
  do {
    // O_CLOEXEC is added for every open, so no descriptor made here stays open in a program that
    // this process executes.
    fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return result_of(fd);
}

}  // namespace

// The base class refuses nothing. The methods return a nonzero value from an override as their own
// result, so it has to be negative for callers to read it as an error.
int FileOps::Before(Call) { return 0; }

int FileOps::OpenFolder(int folder, const std::string& name) {
  if (const int error = Before(Call::kOpenFolder)) return error;
  return open_in(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
}

int FileOps::ListFolder(int folder, std::vector<std::string>& names) {
  if (const int error = Before(Call::kListFolder)) return error;
  // The folder is opened anew through "." because the listing needs a descriptor of its own:
  // closedir closes it and reading moves its position, while the caller's `folder` stays open and
  // unmoved.
  const int listing = open_in(folder, ".", O_RDONLY | O_DIRECTORY);
  if (listing < 0) return listing;
  // On success the stream owns `listing`, and closedir releases both. On failure the descriptor is
  // still ours to close.
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    // Taken before the close, which may overwrite errno.
    const int error = -errno;
    ::close(listing);
    return error;
  }
  // Cleared only once the folder is open, so a failure up to here leaves the caller's list as it
  // was.
  names.clear();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return 0;
}

long FileOps::NameLimit(int folder) {
  if (const int error = Before(Call::kNameLimit)) return error;
  // fpathconf returns -1 both for an error and for "no limit", and sets errno only for the error,
  // so errno must be zero beforehand to tell them apart.
  errno = 0;
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  return limit < 0 && errno != 0 ? -errno : limit;
}

int FileOps::OpenPath(int folder, const std::string& name, struct stat& info) {
  if (const int error = Before(Call::kOpenPath)) return error;
  const int fd = open_in(folder, name.c_str(), O_PATH | O_NOFOLLOW);
  // Either the open failed and `fd` is already the negated error, with `info` not filled, or both
  // steps worked and the caller receives the handle.
  if (fd < 0 || ::fstat(fd, &info) == 0) return fd;
  // The handle is useless to the caller without `info`, so it is closed here; the error is kept
  // first because the close may change errno.
  const int error = -errno;
  ::close(fd);
  return error;
}

// Polled, as flock has no timeout of its own; a save takes well under the wait.
int FileOps::Lock(int fd) {
  // Forty tries have 39 pauses of 50 ms between them, 1.95 seconds in all. A signal can cut a
  // pause short, which makes the wait shorter, never longer.
  constexpr int kTries = 40;
  constexpr timespec kPause{0, 50'000'000};
  if (const int error = Before(Call::kLock)) return error;
  for (int tries = 1;; ++tries) {
    // LOCK_NB makes flock answer at once with EWOULDBLOCK when another holder has the lock, which
    // leaves the waiting to this loop.
    const int result = result_of(::flock(fd, LOCK_EX | LOCK_NB));
    if (result != -EWOULDBLOCK && result != -EINTR) return result;
    // An interruption on the last try is reported as EWOULDBLOCK too, so callers see one error for
    // a lock that was not obtained in time.
    if (tries == kTries) return result == -EINTR ? -EWOULDBLOCK : result;
    ::nanosleep(&kPause, nullptr);
  }
}

int FileOps::Stat(int folder, const std::string& name, struct stat& info) {
  if (const int error = Before(Call::kStat)) return error;
  return result_of(::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW));
}

int FileOps::StatFollowing(int folder, const std::string& name, struct stat& info) {
  // Stat, StatFollowing and StatOpen all announce kStat, so an override of Before cannot tell them
  // apart.
  if (const int error = Before(Call::kStat)) return error;
  return result_of(::fstatat(folder, name.c_str(), &info, 0));
}
int FileOps::AccessAs(int folder, const std::string& name, int mode) {
  if (const int error = Before(Call::kAccess)) return error;
  // AT_EACCESS checks with the effective user and group; without it the real ones would be used,
  // which differ in a set-user-ID program.
  return result_of(::faccessat(folder, name.c_str(), mode, AT_EACCESS));
}

int FileOps::StatOpen(int fd, struct stat& info) {
  if (const int error = Before(Call::kStat)) return error;
  return result_of(::fstat(fd, &info));
}

int FileOps::ReadLink(int fd, std::string& text) {
  if (const int error = Before(Call::kReadLink)) return error;
  std::vector<char> buffer(PATH_MAX);
  // The empty name makes readlinkat read the link that `fd` itself refers to, which works only for
  // a handle opened with O_PATH and O_NOFOLLOW, as OpenPath does.
  const long length = result_of(static_cast<long>(::readlinkat(fd, "", buffer.data(), buffer.size())));
  if (length < 0) return static_cast<int>(length);
  // readlinkat cuts a long text without saying so, so a completely filled buffer may hold only
  // part of it and is refused. It adds no NUL either, which is why the text is assigned by length.
  if (static_cast<std::size_t>(length) == buffer.size()) return -ENAMETOOLONG;
  text.assign(buffer.data(), static_cast<std::size_t>(length));
  return 0;
}

int FileOps::Access(int folder, const std::string& name) {
  if (const int error = Before(Call::kAccess)) return error;
  return result_of(::faccessat(folder, name.c_str(), W_OK, AT_EACCESS));
}

int FileOps::OpenTarget(int folder, const std::string& name) {
  if (const int error = Before(Call::kOpenTarget)) return error;
  return open_in(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

int FileOps::OpenToRead(const std::string& path) {
  if (const int error = Before(Call::kOpenToRead)) return error;
  return open_in(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
}

int FileOps::OpenToReadIn(int folder, const std::string& name) {
  if (const int error = Before(Call::kOpenToRead)) return error;
  return open_in(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

int FileOps::OpenTemp(int folder, mode_t mode) {
  if (const int error = Before(Call::kOpenTemp)) return error;
  // With O_TMPFILE the name given is the folder in which the file is made. O_EXCL must stay out of
  // these flags, as it would forbid Link from naming the file later.
  return open_in(folder, ".", O_TMPFILE | O_WRONLY, mode);
}

int FileOps::Create(int folder, const std::string& name, mode_t mode) {
  if (const int error = Before(Call::kCreate)) return error;
  // O_CREAT with O_EXCL checks and creates in one step, so two processes cannot both make the
  // name, and a symbolic link there counts as existing.
  return open_in(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
}

long FileOps::Read(int fd, void* data, std::size_t size, off_t offset) {
  if (const int error = Before(Call::kRead)) return error;
  // May give fewer bytes than asked for, and 0 at the end of the file; read_full is the form that
  // goes on.
  return result_of(::pread(fd, data, size, offset));
}

off_t FileOps::Seek(int fd, off_t offset, int whence) {
  if (const int error = Before(Call::kSeek)) return error;
  // An offset, which on a 32-bit machine a long cannot hold past 2 GiB.
  return result_of(::lseek(fd, offset, whence));
}

long FileOps::Write(int fd, const void* data, std::size_t size) {
  if (const int error = Before(Call::kWrite)) return error;
  return result_of(::write(fd, data, size));
}

long FileOps::WriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  if (const int error = Before(Call::kWrite)) return error;
  return result_of(::pwrite(fd, data, size, offset));
}

int FileOps::Truncate(int fd, off_t size) {
  if (const int error = Before(Call::kTruncate)) return error;
  return result_of(::ftruncate(fd, size));
}

int FileOps::Sync(int fd) {
  if (const int error = Before(Call::kSync)) return error;
  return result_of(::fsync(fd));
}

int FileOps::Chown(int fd, uid_t owner, gid_t group) {
  if (const int error = Before(Call::kChown)) return error;
  return result_of(::fchown(fd, owner, group));
}

int FileOps::Chmod(int fd, mode_t mode) {
  if (const int error = Before(Call::kChmod)) return error;
  return result_of(::fchmod(fd, mode));
}

// Naming a file by its descriptor needs a privilege that the link through /proc does not;
// without /proc the descriptor itself is tried.
int FileOps::Link(int fd, int folder, const std::string& name) {
  if (const int error = Before(Call::kLink)) return error;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // The entry in /proc is a symbolic link, so AT_SYMLINK_FOLLOW is needed to name the open file
  // and not the entry itself.
  int result = result_of(::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW));
  // Only ENOENT, which a missing /proc gives, leads to the second way; other errors, such as
  // EEXIST for a taken name, are returned as they are.
  if (result == -ENOENT) result = result_of(::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH));
  return result;
}

int FileOps::LinkName(int folder, const std::string& from, const std::string& to) {
  if (const int error = Before(Call::kLink)) return error;
  // Without AT_SYMLINK_FOLLOW, a symbolic link at `from` gets the second name itself, not the file
  // it points to.
  return result_of(::linkat(folder, from.c_str(), folder, to.c_str(), 0));
}

int FileOps::Exchange(int folder, const std::string& first, const std::string& second) {
  if (const int error = Before(Call::kExchange)) return error;
  // Both names must exist, and neither is missing at any moment of the swap.
  return result_of(::renameat2(folder, first.c_str(), folder, second.c_str(), RENAME_EXCHANGE));
}

int FileOps::Rename(int folder, const std::string& from, const std::string& to) {
  if (const int error = Before(Call::kRename)) return error;
  return result_of(::renameat(folder, from.c_str(), folder, to.c_str()));
}

int FileOps::RenameNoReplace(int folder, const std::string& from, const std::string& to) {
  if (const int error = Before(Call::kRenameNoReplace)) return error;
  return result_of(::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE));
}

int FileOps::Unlink(int folder, const std::string& name) {
  if (const int error = Before(Call::kUnlink)) return error;
  return result_of(::unlinkat(folder, name.c_str(), 0));
}

// A close interrupted by a signal has still closed the descriptor on Linux, so it is not
// repeated.
int FileOps::Close(int fd) {
  // Kept and not returned at once as in the other methods: the descriptor has to be closed even
  // when the call is made to fail.
  const int error = Before(Call::kClose);
  const int result = result_of(::close(fd));
  // An error from Before wins over the result of the close, and EINTR counts as success.
  return error != 0 ? error : result == -EINTR ? 0 : result;
}

int FileOps::ClosePath(int fd) {
  const int error = Before(Call::kClosePath);
  const int result = result_of(::close(fd));
  return error != 0 ? error : result == -EINTR ? 0 : result;
}

long FileOps::ListXattrs(int fd, char* names, std::size_t size) {
  if (const int error = Before(Call::kListXattrs)) return error;
  return result_of(::flistxattr(fd, names, size));
}

long FileOps::GetXattr(int fd, const std::string& name, void* value, std::size_t size) {
  if (const int error = Before(Call::kGetXattr)) return error;
  return result_of(::fgetxattr(fd, name.c_str(), value, size));
}

int FileOps::SetXattr(int fd, const std::string& name, const void* value, std::size_t size) {
  if (const int error = Before(Call::kSetXattr)) return error;
  // Flags of 0 create the attribute or replace its value, whichever applies.
  return result_of(::fsetxattr(fd, name.c_str(), value, size, 0));
}

int FileOps::RemoveXattr(int fd, const std::string& name) {
  if (const int error = Before(Call::kRemoveXattr)) return error;
  return result_of(::fremovexattr(fd, name.c_str()));
}

long read_at(FileOps& ops, int fd, void* data, std::size_t size, off_t offset) {
  long got;
  do {
    // Each retry goes through Before again, so an override sees one kRead for every attempt.
    got = ops.Read(fd, data, size, offset);
  } while (got == -EINTR);
  return got;
}

long read_full(FileOps& ops, int fd, char* data, std::size_t size, off_t offset) {
  std::size_t have = 0;
  while (have < size) {
    // Each round asks for the rest only. For 100 bytes where the file has 70 left, the first read
    // may give 70, the next one, 70 bytes further on, gives 0, and the result is 70.
    const long got = read_at(ops, fd, data + have, size - have, offset + static_cast<off_t>(have));
    // The count so far is dropped on an error, though `data` may already hold part of the bytes.
    if (got < 0) return got;
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  return static_cast<long>(have);
}

int write_all(FileOps& ops, int fd, std::string_view data) {
  while (!data.empty()) {
    // Writes at the descriptor's own offset, which each write moves on, so a short write continues
    // where it stopped. After a failure the part already written stays in the file.
    const long written = ops.Write(fd, data.data(), data.size());
    if (written == -EINTR) continue;
    if (written < 0) return static_cast<int>(-written);
    // Trying again after a write of nothing could loop without end.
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
    // The pointer, the remaining size and the offset move together, so `data` always points at the
    // byte that belongs at `offset`.
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return 0;
}

}  // namespace config
