#pragma once
// The system calls the reading and the save make on files, one method each. Every method returns its result (a file
// descriptor, a count, or 0) or a negated error number; none leaves its error in errno.
// The save takes names relative to an open folder, so a long folder path never makes a
// name too long; the reading opens the candidates it is given by path. Tests derive from it to make any call fail, or to stop the process at any call.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace config {

class FileOps {
 public:
  enum class Call {
    kOpenFolder, kLock, kStat, kAccess, kOpenTarget, kOpenToRead, kOpenTemp, kCreate, kRead, kSeek,
    kWrite, kTruncate, kSync, kChown, kChmod, kLink, kExchange, kRename, kUnlink, kClose,
    kListXattrs, kGetXattr, kSetXattr, kRemoveXattr,
  };

  virtual ~FileOps() = default;

  int OpenFolder(const std::string& path);
  // An exclusive lock on the open file (a folder) until it is closed; another holder is
  // waited for a few seconds, then the call fails with EWOULDBLOCK.
  int Lock(int fd);
  // Does not follow a symbolic link at `name`: `info` then describes the link.
  int Stat(int folder, const std::string& name, struct stat& info);
  // The same, following a symbolic link at `name`.
  virtual int StatFollowing(int folder, const std::string& name, struct stat& info);
  // What the open file `fd` is.
  int StatOpen(int fd, struct stat& info);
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
  // Names the file that OpenTemp made; fails when `name` exists.
  int Link(int fd, int folder, const std::string& name);
  // Swaps two names in one step; fails where the file system cannot.
  int Exchange(int folder, const std::string& first, const std::string& second);
  int Rename(int folder, const std::string& from, const std::string& to);
  int Unlink(int folder, const std::string& name);
  // The descriptor is closed whatever is returned.
  int Close(int fd);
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

}  // namespace config
