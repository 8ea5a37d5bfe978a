#pragma once
// A fresh directory under the system's temporary folder, removed with all it holds.
#include <sys/stat.h>

#include <string>

#include "config/files/FileIdentity.h"

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Test file helpers; each fails the running test when the file system refuses.
void write_file(const std::string& path, const std::string& content);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
struct stat info_of(const std::string& path);
// What the file at `path` (symbolic links followed) or the open file `fd` is now; no file
// when it cannot be found.
config::FileIdentity identity_of(const std::string& path);
config::FileIdentity identity_of(int fd);
