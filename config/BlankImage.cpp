#include "BlankImage.h"

#include <cerrno>
#include <limits>

#include "NewFile.h"

namespace config {
namespace {

constexpr mode_t kImageMode = 0666;

// Sets the open file's length, without writing, and syncs it.
int set_length(FileOps& ops, int fd, std::uint64_t bytes) {
  if (const int error = -ops.Truncate(fd, static_cast<off_t>(bytes))) return error;
  return -ops.Sync(fd);
}

// An unnamed file, complete before it is linked in under the name, which must be free.
int make_unnamed(FileOps& ops, const Folder& folder, int fd, std::uint64_t bytes) {
  int error = set_length(ops, fd, bytes);
  if (error == 0) error = -ops.Link(fd, folder.fd(), folder.name());
  const int closed = -ops.Close(fd);
  if (error != 0) return error;
  // A close that reports a failure takes the name back: the file may not be whole.
  if (closed != 0) ops.Unlink(folder.fd(), folder.name());
  return closed;
}

// Where there are no unnamed files: created under its name (O_EXCL), removed on failure.
int make_named(FileOps& ops, const Folder& folder, std::uint64_t bytes) {
  const int fd = ops.Create(folder.fd(), folder.name(), kImageMode);
  if (fd < 0) return -fd;
  const int error = set_length(ops, fd, bytes);
  const int closed = -ops.Close(fd);
  if (error == 0 && closed == 0) return 0;
  ops.Unlink(folder.fd(), folder.name());
  return error != 0 ? error : closed;
}

}  // namespace

int make_blank_image(FileOps& ops, const std::string& path, std::uint64_t bytes) {
  if (bytes > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return EFBIG;
  Folder folder(ops);
  if (const int error = folder.Open(path)) return error;
  if (folder.name().empty() || folder.name() == "." || folder.name() == "..") return EISDIR;
  const int fd = ops.OpenTemp(folder.fd(), kImageMode);
  int error = 0;
  if (fd >= 0)
    error = make_unnamed(ops, folder, fd, bytes);
  else
    error = lacks_unnamed_files(-fd) ? make_named(ops, folder, bytes) : -fd;
  if (error != 0) return error;
  // The name is only as lasting as the folder's record of it.
  if (const int synced = folder.Sync()) {
    ops.Unlink(folder.fd(), folder.name());
    return synced;
  }
  return 0;
}

}  // namespace config
