// See FileIdentity.h.
#include "FileIdentity.h"

namespace config {

namespace {
bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
}  // namespace

FileIdentity identity_of(const struct stat& info) {
  // These values fill the fields by position, so they must stay in FileIdentity's declaration
  // order.
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool same_identity(const FileIdentity& a, const FileIdentity& b) {
  // With either file absent the other fields are not compared: two absent files match, an absent
  // and a present one do not.
  if (!a.exists || !b.exists) return a.exists == b.exists;
  // Setting a file's modification time back still updates its status change time, so a same-size
  // rewrite hidden that way compares as different.
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         same_time(a.modified, b.modified) && same_time(a.changed, b.changed);
}

}  // namespace config
