#pragma once
// What a file is at one moment, to tell later whether anything changed it in between.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace config {

// Which file (device and inode), its size, and the times its content and its status last
// changed; or that no file was there.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

// The identity of the file that `info` describes.
FileIdentity identity_of(const struct stat& info);

// True when both describe the same file, unchanged, or both say no file was there.
bool same_identity(const FileIdentity& a, const FileIdentity& b);

}  // namespace config
