#pragma once
// A file of new content in the target's folder (Folder.h) that has no name until it is
// complete, and the steps that name and compare files there. Each step returns 0 or an
// error number.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "config/files/FileOps.h"
#include "config/save/Folder.h"
#include "config/save/SaveContent.h"
#include "config/save/StagingName.h"
#include "config/save/Xattrs.h"

namespace config {

// A file of new content in a folder. It is made without a name (O_TMPFILE) where the file
// system can, and gets one only in Stage or Name, so a process that dies before leaves
// nothing behind. Elsewhere it is created under a staging name. A staging name it holds
// is removed again unless it is released.
class NewFile {
 public:
  NewFile(FileOps& ops, const Folder& folder, Staged role)
      : ops_(ops), folder_(folder), role_(role) {}
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Open(mode_t mode);
  // Gives the file the owner and group of `like` where they differ from its own.
  int TakeOwner(const struct stat& like);
  // Gives it only the group of `like`, for where the owner cannot be given.
  int TakeGroup(const struct stat& like);
  int SetMode(mode_t mode);
  // Gives the file exactly the extended attributes `like` has.
  int TakeXattrs(const Xattrs& like) { return give_xattrs(ops_, fd_, like); }
  // Writes all of `content` and syncs it; an error of SaveContent::WriteTo.
  int Write(const SaveContent& content);
  // Copies the open file `from` as far as it reaches now, keeping its holes, and syncs.
  int CopyFrom(int from);
  // Sets the file's length without writing, and syncs.
  int SetLength(off_t length);
  // Closes the file and gives it a staging name of its role, made so that it fails on an
  // existing name (and then tried with another). Until then a file that had to be made
  // under a name has one of role kNew, as its content is not complete. After a failure
  // the file is gone.
  int Stage();
  // Closes the file and puts it in the folder as `name`, which must not exist. After a
  // failure the file is gone.
  int Name(const std::string& name);
  // Leaves the staging name to what holds it now: it was renamed, or is to be kept.
  void Release() { held_ = false; }
  const std::string& staging() const { return staging_; }

 private:
  int CloseNamed();

  FileOps& ops_;
  const Folder& folder_;
  Staged role_;
  std::string staging_;
  int fd_ = -1;
  bool held_ = false;  // staging_ names the file and is removed with this object
};

// Whether an error of FileOps::OpenTemp says the file system has no unnamed files.
bool lacks_unnamed_files(int error);
// Whether an error of fchmod or fchown says the file system keeps no owners or modes.
bool keeps_no_modes(int error);
// Gives the file at `from` the name `to` and takes `from` away, failing with EEXIST where
// `to` exists. Where the file system has neither a rename that cannot replace nor hard
// links, `to` is looked at just before a plain rename.
int rename_no_replace(FileOps& ops, int folder, const std::string& from, const std::string& to);
// Gives the open file `fd` a new staging name of `role` in `folder` (tried again with
// another where one exists); `name` is the name given.
int link_staged(FileOps& ops, const Folder& folder, int fd, Staged role, std::string& name);
// Whether the open file `fd`, `size` bytes long, holds exactly `content`; read in blocks.
int same_content(FileOps& ops, int fd, off_t size, std::string_view content, bool& same);
// Whether the open files `a` and `b` hold the same bytes; read in blocks.
int same_files(FileOps& ops, int a, int b, bool& same);

}  // namespace config
