// FileIdentity.h: what a file was.
#include "config/files/FileIdentity.h"

namespace config {

namespace {
// Both parts count, since two changes within one second differ only in tv_nsec.
bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
}  // namespace

FileIdentity FileIdentity::Of(const struct stat& info) {
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  // The other fields mean nothing for an absent file, so once either side is absent only the flags
  // decide.
  if (!exists || !other.exists) return exists == other.exists;
  return device == other.device && inode == other.inode && size == other.size &&
         same_time(modified, other.modified) && same_time(changed, other.changed);
}

bool FileIdentity::SameFile(const FileIdentity& other) const {
  // An absence matches nothing here, not even another absence, unlike in operator==.
  return exists && other.exists && device == other.device && inode == other.inode;
}

bool FileIdentity::SameVersion(const FileIdentity& other) const {
  return SameFile(other) && size == other.size && same_time(modified, other.modified);
}

}  // namespace config
