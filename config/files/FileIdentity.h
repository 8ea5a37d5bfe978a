#pragma once
// What a file was at one moment, to tell later whether it is still that file with that
// content: its device and inode, its size, and its modification and change times; or
// that there was no file. Any write, truncation, attribute change or replacement since
// moves at least one of them.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <string>

namespace config {

struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  // What `info` describes.
  static FileIdentity Of(const struct stat& info);

  // The same file, unchanged; two absences are the same.
  bool operator==(const FileIdentity& other) const;
  // The same file (device and inode), whatever happened to its content since.
  bool SameFile(const FileIdentity& other) const;
  // The same file, not written since: its size and modification time are the same. (A new
  // name for it moves its change time, but not these.)
  bool SameVersion(const FileIdentity& other) const;
};

}  // namespace config
