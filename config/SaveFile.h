#pragma once
// Replacing a file so that a failure or a kill never loses the old content, and so that the
// file keeps all that writing it in place would keep: its permission bits, owner, group,
// extended attributes (its access control list, a desktop's tags) and hard links, and the
// rule that a file this user may not write is not replaced.
#include <string>
#include <string_view>

#include "FileOps.h"

namespace config {

struct SaveResult {
  bool ok = false;
  std::string error;  // "<path>: <reason>" when not ok, the path of the file it is about
};

// Writes `content` to `path` (following a symbolic link there), keeping the previous
// content as its backup, "<path>.bak" (shortened when that name would be too long).
//
// A file of one link whose owner, group and extended attributes the new file can be given
// is replaced: the new content, complete and synced, is swapped in for the old in one
// step, and the old file becomes the backup. Any other file (several links, another owner
// that only root could give back, or an attribute this user may not set, such as a
// security label) is written in place, after its old content was copied to the backup.
// Saving what the file already holds changes nothing.
SaveResult save_file(const std::string& path, std::string_view content, FileOps& ops);
SaveResult save_file(const std::string& path, std::string_view content);

}  // namespace config
