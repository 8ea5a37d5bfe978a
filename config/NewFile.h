#pragma once
// The pieces a save is made of: the target's folder, held open, and a file of new content
// in it that has no name until it is complete. Each step returns 0 or an error number.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "FileOps.h"
#include "SaveContent.h"
#include "Xattrs.h"

namespace config {

// The folder that holds a file, opened once so that every name is taken relative to it.
class Folder {
 public:
  explicit Folder(FileOps& ops) : ops_(ops) {}
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Opens the folder of `path` and keeps the last part of it as name().
  int Open(const std::string& path);
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // The longest name a folder entry here may have.
  std::size_t NameLimit() const;
  // `entry` in this folder as a path for the user.
  std::string PathOf(const std::string& entry) const { return prefix_ + entry; }
  // Makes the names given so far survive a power cut.
  int Sync() { return -ops_.Sync(fd_); }
  // Removes the files that saves of processes no longer running left under staging names
  // (see StagingName.h), as a kill may.
  void RemoveStrays();

 private:
  FileOps& ops_;
  int fd_ = -1;
  std::string prefix_;  // the folder as given, with its '/', or "" for the working folder
  std::string name_;
};

// A file of new content in a folder. It is made without a name (O_TMPFILE) and gets one
// only in Name, so a process that dies before leaves nothing behind. Where the file system
// has no unnamed files it is created under its staging name, which is removed again
// unless the file was named.
class NewFile {
 public:
  NewFile(FileOps& ops, const Folder& folder, std::string staging)
      : ops_(ops), folder_(folder), staging_(std::move(staging)) {}
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Open(mode_t mode);
  // Gives the file the owner and group of `like` where they differ from its own.
  int TakeOwner(const struct stat& like);
  int SetMode(mode_t mode);
  // Gives the file exactly the extended attributes `like` has.
  int TakeXattrs(const Xattrs& like) { return give_xattrs(ops_, fd_, like); }
  // Writes all of `content` and syncs it; an error of SaveContent::WriteTo.
  int Write(const SaveContent& content);
  // Copies the first `size` bytes of the open file `from`, keeping its holes, and syncs.
  int CopyFrom(int from, off_t size);
  // Closes the file and puts it in the folder as `name`, which must not exist (or is its
  // staging name). After a failure the file is gone.
  int Name(const std::string& name);
  const std::string& staging() const { return staging_; }

 private:
  FileOps& ops_;
  const Folder& folder_;
  std::string staging_;
  int fd_ = -1;
  bool named_ = false;  // created under the staging name, and not yet given its own
};

// Whether an error of FileOps::OpenTemp says the file system has no unnamed files.
bool lacks_unnamed_files(int error);
// Whether an error of fchmod or fchown says the file system keeps no owners or modes.
bool keeps_no_modes(int error);
// Writes all of `data`; a write that makes no progress counts as a full disk.
int write_all(FileOps& ops, int fd, std::string_view data);
// The same at `offset`, whatever the descriptor's own offset.
int write_all_at(FileOps& ops, int fd, const char* data, std::size_t size, off_t offset);
// Whether the open file `fd`, `size` bytes long, holds exactly `content`; read in blocks.
int same_content(FileOps& ops, int fd, off_t size, std::string_view content, bool& same);

}  // namespace config
