#pragma once
// Replacing a file so that a failure or a kill never loses the old content, and so that the
// file keeps all that writing it in place would keep: its permission bits, owner, group,
// extended attributes (its access control list, a desktop's tags) and hard links, and the
// rule that a file this user may not write is not replaced. No name another user could
// change is trusted: the folder written is the one found when the editor started, held
// open since, and the file written is the one noted then.
#include <memory>
#include <string>
#include <string_view>

#include "config/files/FileIdentity.h"
#include "config/files/FileOps.h"
#include "config/save/HeldFolder.h"
#include "config/save/SaveContent.h"

namespace config {

// The file a save will write, noted before the user edits anything.
struct SaveTarget {
  std::string path;      // as the user gave it; errors about the file name it
  std::string resolved;  // the file at `path` with its symbolic links followed
  ResolvedPath at;       // its folder, held open (none where it could not be found), and name
  int refusal = 0;       // why it may not be written (a link of another user), or 0
  FileIdentity expected;  // what the file was when noted; a save writes only over that
};

// Resolves `path` once (see resolve_path): a link owned by anyone but this user or root is
// not followed, and the save is then refused. Notes what the file found is.
SaveTarget note_save_target(const std::string& path);
SaveTarget note_save_target(const std::string& path, FileOps& ops);

// What is at the target's name now, in the folder held.
FileIdentity identity_now(const SaveTarget& target);

struct SaveResult {
  bool ok = false;
  std::string error;  // "<path>: <reason>" when not ok, the path of the file it is about
  // Nothing was written because the file is not what was noted: another program changed,
  // made or removed it, or put another folder at the path. `found` is what it is now, and
  // `at` where; a save expecting those (see expect_found) replaces it.
  bool changed = false;
  FileIdentity found;
  ResolvedPath at;
};

// Makes the next save of `target` expect what `result` found.
void expect_found(SaveTarget& target, const SaveResult& result);

// Writes `content` to the noted target, keeping the previous content as its backup,
// "<path>.bak" (shortened when that name would be too long). The backup is complete and
// synced under its own name before the target changes, so at every instant the folder
// holds the old content whole under one of the two names.
//
// A file of one link whose owner, group and extended attributes the new file can be given
// is replaced: the old file takes the backup's name as a second name, then the new
// content, complete and synced, is swapped in for the old in one step. Any other file
// (several links, another owner that only root could give back, or an attribute this user
// may not set, such as a security label) is written in place, after its old content was
// copied to the backup. Saving what the file already holds changes nothing. The previous
// backup stays whole until the new one takes its name; a link there is replaced as a
// name, never followed.
//
// Just before the step that replaces or overwrites the target, the save looks again that
// it is the file noted, unwritten since; a change by another program until then is
// reported as one (`changed`), not written over.
//
// Two saves into one folder wait for each other through a lock on the folder, up to two
// seconds; a lock held longer (any user who may read the folder can take one) does not
// stop the save, which then relies on those checks alone.
SaveResult save_file(const SaveTarget& target, const SaveContent& content, FileOps& ops);
// Notes `path` and saves at once.
SaveResult save_file(const std::string& path, const SaveContent& content, FileOps& ops);
SaveResult save_file(const std::string& path, const SaveContent& content);

}  // namespace config
