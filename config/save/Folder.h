#pragma once
// The folder that holds the file a save writes, opened once from the folder the path led
// to (HeldFolder.h), so that every name is taken relative to it.
#include <cstddef>
#include <string>

#include "config/files/FileOps.h"
#include "config/save/HeldFolder.h"
#include "config/save/StagingName.h"

namespace config {

// The folder that holds a file, opened once so that every name is taken relative to it.
class Folder {
 public:
  explicit Folder(FileOps& ops) : ops_(ops) {}
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Opens for reading the folder `at` holds, and keeps the file's name in it as name().
  int Open(const ResolvedPath& at);
  // Resolves `path` (see resolve_path; a link at its last part is not followed) and opens
  // its folder.
  int Open(const std::string& path);
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // The longest name a folder entry here may have.
  std::size_t NameLimit() const;
  // `entry` in this folder as a path for the user.
  std::string PathOf(const std::string& entry) const { return prefix_ + entry; }
  // A new staging name for the file (see StagingName.h).
  std::string Staging(Staged role) const { return staging_name(name_, role, NameLimit()); }
  // Makes the names given so far survive a power cut.
  int Sync() { return -ops_.Sync(fd_); }

 private:
  FileOps& ops_;
  int fd_ = -1;
  std::string prefix_;  // the folder as a path, with its '/', or "" for the working folder
  std::string name_;
};

}  // namespace config
