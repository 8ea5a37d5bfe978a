#pragma once
// The pieces a save is made of: the target's folder, held open, and a file of new content
// in it that has no name until it is complete. Each step returns 0 or an error number.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "FileOps.h"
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

 private:
  FileOps& ops_;
  int fd_ = -1;
  std::string prefix_;  // the folder as given, with its '/', or "" for the working folder
  std::string name_;
};

// A file of new content in a folder. It is made without a name (O_TMPFILE) and gets one
// only in Name, so a process that dies before leaves nothing behind. Where the file system
// has no unnamed files it is created under a short temporary name of its own, which is
// removed again unless it was named.
class NewFile {
 public:
  NewFile(FileOps& ops, const Folder& folder) : ops_(ops), folder_(folder) {}
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Open(mode_t mode);
  // Gives the file the owner and group of `like` where they differ from its own.
  int TakeOwner(const struct stat& like);
  int SetMode(mode_t mode) { return -ops_.Chmod(fd_, mode); }
  // Gives the file exactly the extended attributes `like` has.
  int TakeXattrs(const Xattrs& like) { return give_xattrs(ops_, fd_, like); }
  // Writes all of `content` and syncs it.
  int Write(std::string_view content);
  // Closes the file and puts it in the folder as `name`, which must not exist. After a
  // failure the file is gone.
  int Name(const std::string& name);

 private:
  int OpenNamed(mode_t mode);

  FileOps& ops_;
  const Folder& folder_;
  int fd_ = -1;
  std::string temp_name_;  // only where the file system has no unnamed files
};

// Whether an error of FileOps::OpenTemp says the file system has no unnamed files.
bool lacks_unnamed_files(int error);
// Writes all of `data`; a write that makes no progress counts as a full disk.
int write_all(FileOps& ops, int fd, std::string_view data);
// The rest of the content of the open regular file `fd`.
int read_all(FileOps& ops, int fd, std::string& content);
// The whole content of the regular file `name` in `folder`.
int read_file(FileOps& ops, int folder, const std::string& name, std::string& content);

}  // namespace config
