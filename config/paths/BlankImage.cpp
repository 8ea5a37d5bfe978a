#include "config/paths/BlankImage.h"

#include <cerrno>
#include <limits>

#include "config/save/NewFile.h"
#include "config/save/Strays.h"

namespace config {
namespace {

constexpr mode_t kImageMode = 0666;

}  // namespace

// The image is made unnamed (or, where the file system cannot, under a staging name),
// given its length, synced, and only then named, by a step that fails on an existing
// name: a kill on the way leaves no file under the name, and a staging name at most,
// which the next save or image in the folder removes.
int make_blank_image(FileOps& ops, const std::string& path, std::uint64_t bytes) {
  if (bytes > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return EFBIG;
  Folder folder(ops);
  if (const int error = folder.Open(path)) return error;
  if (folder.name().empty() || folder.name() == "." || folder.name() == "..") return EISDIR;
  remove_strays(ops, folder, -1, "");
  NewFile image(ops, folder, Staged::kNew);
  int error = image.Open(kImageMode);
  if (error == 0) error = image.SetLength(static_cast<off_t>(bytes));
  if (error == 0) error = image.Name(folder.name());
  if (error != 0) return error;
  // The name is only as lasting as the folder's record of it.
  if (const int synced = folder.Sync()) {
    ops.Unlink(folder.fd(), folder.name());
    return synced;
  }
  return 0;
}

}  // namespace config
