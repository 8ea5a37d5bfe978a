#pragma once
// The system calls the reading and the save make on files, one method each. Every method returns its result (a file
// descriptor, a count, or 0) or a negated error number; none leaves its error in errno.
// The save takes names relative to an open folder, so a long folder path never makes a
// name too long; the reading opens the candidates it is given by path. Tests derive from it to make any call fail, or to stop the process at any call.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace config {

class FileOps {
 public:
  enum class Call {
    kOpenFolder, kLock, kStat, kAccess, kOpenTarget, kOpenToRead, kOpenTemp, kCreate, kRead, kSeek,
    kWrite, kTruncate, kSync, kChown, kChmod, kLink, kExchange, kRename, kUnlink, kClose,
    kListXattrs, kGetXattr, kSetXattr, kRemoveXattr, kOpenPath, kReadLink, kRenameNoReplace,
    kListFolder, kNameLimit, kClosePath,
  };

  virtual ~FileOps() = default;

  // The folder `name` in `folder` (AT_FDCWD for the working folder), open for reading.
  int OpenFolder(int folder, const std::string& name);
  // The names in the open folder `folder`, "." and ".." left out, in the order the file
  // system gives them.
  int ListFolder(int folder, std::vector<std::string>& names);
  // The longest name the file system of the open folder takes.
  long NameLimit(int folder);
  // `name` in `folder` as a handle that only names it (O_PATH), without following a
  // symbolic link there (the handle is then the link's), and what it is.
  int OpenPath(int folder, const std::string& name, struct stat& info);
  // An exclusive lock on the open file (a folder) until it is closed; another holder is
  // waited for two seconds, then the call fails with EWOULDBLOCK.
  int Lock(int fd);
  // Does not follow a symbolic link at `name`: `info` then describes the link.
  int Stat(int folder, const std::string& name, struct stat& info);
  // The same, following a symbolic link at `name`.
  virtual int StatFollowing(int folder, const std::string& name, struct stat& info);
  // What the open file `fd` is.
  int StatOpen(int fd, struct stat& info);
  // The text of the symbolic link whose handle (OpenPath) is `fd`.
  int ReadLink(int fd, std::string& text);
  // Whether the effective user may write the file.
  int Access(int folder, const std::string& name);
  // Whether the effective user may use the file as `mode` asks (R_OK, W_OK, X_OK).
  virtual int AccessAs(int folder, const std::string& name, int mode);
  // The file at `name` for reading and writing; fails (ELOOP) where `name` is a symbolic
  // link, and opens a FIFO or a device without waiting or taking it as a terminal.
  int OpenTarget(int folder, const std::string& name);
  // The file at `path` for reading only; opens a FIFO or a device without waiting or
  // taking it as a terminal.
  int OpenToRead(const std::string& path);
  // The file `name` in `folder` for reading only, without following a link there.
  int OpenToReadIn(int folder, const std::string& name);
  // A new file in the folder that has no name until Link gives it one; the umask applies
  // to `mode`.
  int OpenTemp(int folder, mode_t mode);
  // A new file with that name, which must not exist yet; the umask applies to `mode`.
  int Create(int folder, const std::string& name, mode_t mode);
  // From `offset` on, which the descriptor's own offset does not follow.
  virtual long Read(int fd, void* data, std::size_t size, off_t offset);
  // The next offset at or after `offset` that starts data (SEEK_DATA) or a hole (SEEK_HOLE).
  off_t Seek(int fd, off_t offset, int whence);
  virtual long Write(int fd, const void* data, std::size_t size);
  // At `offset`, which the descriptor's own offset does not follow.
  long WriteAt(int fd, const void* data, std::size_t size, off_t offset);
  int Truncate(int fd, off_t size);
  int Sync(int fd);
  int Chown(int fd, uid_t owner, gid_t group);
  int Chmod(int fd, mode_t mode);
  // Gives the open file `fd` (one OpenTemp made, or one with a name) the name `name` too;
  // fails when `name` exists.
  int Link(int fd, int folder, const std::string& name);
  // Gives the file at `from` the name `to` too; fails when `to` exists.
  int LinkName(int folder, const std::string& from, const std::string& to);
  // Swaps two names in one step; fails where the file system cannot.
  int Exchange(int folder, const std::string& first, const std::string& second);
  int Rename(int folder, const std::string& from, const std::string& to);
  // The same, but failing with EEXIST where `to` exists; EINVAL where the file system
  // cannot tell.
  int RenameNoReplace(int folder, const std::string& from, const std::string& to);
  int Unlink(int folder, const std::string& name);
  // The descriptor is closed whatever is returned.
  int Close(int fd);
  // The same for a handle OpenPath gave, which reads and writes nothing: a test that counts
  // the closes of files sees only those.
  int ClosePath(int fd);
  // The names of the open file's extended attributes, each ended by a NUL, and their
  // length; with `size` 0, only the length they need.
  long ListXattrs(int fd, char* names, std::size_t size);
  // The value of one attribute and its length; with `size` 0, only the length.
  long GetXattr(int fd, const std::string& name, void* value, std::size_t size);
  int SetXattr(int fd, const std::string& name, const void* value, std::size_t size);
  int RemoveXattr(int fd, const std::string& name);

 protected:
  // Called before every call. A negated error number makes the call fail with it without
  // being made (a close is still made); 0 lets it go ahead.
  virtual int Before(Call call);
};

// What one read of a file, a copy or a comparison holds in memory at once, however large
// the file.
inline constexpr std::size_t kFileBlock = 64 * 1024;

// The calls made whole. Up to `size` bytes at `offset`, retried when a signal interrupts.
long read_at(FileOps& ops, int fd, void* data, std::size_t size, off_t offset);
// `size` bytes at `offset`, as many reads as it takes; fewer where the file ends.
long read_full(FileOps& ops, int fd, char* data, std::size_t size, off_t offset);
// Writes all of `data`; a write that makes no progress counts as a full disk.
int write_all(FileOps& ops, int fd, std::string_view data);
// The same at `offset`, whatever the descriptor's own offset.
int write_all_at(FileOps& ops, int fd, const char* data, std::size_t size, off_t offset);

}  // namespace config
