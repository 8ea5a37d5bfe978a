// Folder.h: the save's folder, held open.
#include "config/save/Folder.h"

#include <climits>

namespace config {

Folder::~Folder() {
  if (fd_ >= 0) ops_.Close(fd_);
}

int Folder::Open(const ResolvedPath& at) {
  prefix_ = at.prefix;
  name_ = at.name;
  // Opened through the held handle, this is the folder the walk reached, even if its path was
  // renamed since.
  const int fd = ops_.OpenFolder(at.folder->fd(), ".");
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

int Folder::Open(const std::string& path) {
  ResolvedPath at;
  if (const int error = resolve_path(ops_, path, at, false)) {
    // A link owned by neither the user nor root is reported as a permission error.
    return error == kForeignLink ? EACCES : error;
  }
  return Open(at);
}

std::size_t Folder::NameLimit() const {
  const long limit = ops_.NameLimit(fd_);
  // A zero or negative answer falls back to NAME_MAX.
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

}  // namespace config
