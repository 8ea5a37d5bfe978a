#pragma once
// Replacing a file so that a failure or a kill never loses the old content, and so that the
// file keeps all that writing it in place would keep: its permission bits, owner, group,
// extended attributes (its access control list, a desktop's tags) and hard links, and the
// rule that a file this user may not write is not replaced. No name another user could
// change is trusted: the file written is the one noted when the editor started.
#include <string>
#include <string_view>

#include "FileIdentity.h"
#include "FileOps.h"
#include "SaveContent.h"

namespace config {

// The file a save will write, noted before the user edits anything.
struct SaveTarget {
  std::string path;      // as the user gave it; errors about the file name it
  std::string resolved;  // the file at `path` with its symbolic links followed
  int refusal = 0;       // why it may not be written (a link of another user), or 0
  FileIdentity expected;  // what the file was when noted; a save writes only over that
};

// Follows the symbolic links at `path`, one at a time, so a dangling link still gives the
// path it names; a link owned by anyone but this user or root is not followed, and the
// save is then refused. Notes what the file found is.
SaveTarget note_save_target(const std::string& path);

struct SaveResult {
  bool ok = false;
  std::string error;  // "<path>: <reason>" when not ok, the path of the file it is about
  // Nothing was written because the file is not what was noted: another program changed,
  // made or removed it. `found` is what it is now; a save expecting that replaces it.
  bool changed = false;
  FileIdentity found;
};

// Writes `content` to the noted target, keeping the previous content as its backup,
// "<path>.bak" (shortened when that name would be too long). The save holds a lock on the
// folder for its whole length, so that two editors' saves never interleave.
//
// A file of one link whose owner, group and extended attributes the new file can be given
// is replaced: the new content, complete and synced, is swapped in for the old in one
// step, and the old file becomes the backup. Any other file (several links, another owner
// that only root could give back, or an attribute this user may not set, such as a
// security label) is written in place, after its old content was copied to the backup.
// Saving what the file already holds changes nothing. The previous backup stays whole
// until the new one takes its name; a link there is replaced as a name, never followed.
SaveResult save_file(const SaveTarget& target, const SaveContent& content, FileOps& ops);
// Notes `path` and saves at once.
SaveResult save_file(const std::string& path, const SaveContent& content, FileOps& ops);
SaveResult save_file(const std::string& path, const SaveContent& content);

}  // namespace config
