#pragma once
// The folder a path leads to, found one part at a time and held open, so that what a
// save writes is in the folder found then, whatever another user renames or links
// afterwards. Each part is opened without following a symbolic link; a link is followed
// by reading its text, and only where it belongs to this user or root (another user's
// link could lead anywhere the path's user may write).
#include <sys/types.h>

#include <memory>
#include <string>

#include "config/files/FileIdentity.h"
#include "config/files/FileOps.h"

namespace config {

// An open handle (O_PATH) on a folder, closed with the last copy.
class HeldFolder {
 public:
  HeldFolder(int fd, dev_t device, ino_t inode) : fd_(fd), device_(device), inode_(inode) {}
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  int fd() const { return fd_; }
  bool SameAs(const HeldFolder& other) const {
    return device_ == other.device_ && inode_ == other.inode_;
  }

 private:
  int fd_;
  dev_t device_;
  ino_t inode_;
};

struct ResolvedPath {
  std::shared_ptr<const HeldFolder> folder;
  std::string name;    // the file's name in the folder; no link there (a dangling one led on)
  std::string prefix;  // the folder as a path for messages, ending in '/', or ""
  std::string Path() const { return prefix + name; }
};

// Why a path cannot be resolved where no error number says it.
constexpr int kForeignLink = -2;  // a link on the way belongs to another user

// Resolves `path`: every symbolic link on the way is followed, up to 40, and with
// `follow_last` the last part's too (even a dangling one, which gives the name it holds).
// Returns 0, an error number, or kForeignLink.
int resolve_path(FileOps& ops, const std::string& path, ResolvedPath& resolved,
                 bool follow_last = true);

// What is at the resolved name now, without following a link there.
FileIdentity identity_at(FileOps& ops, const ResolvedPath& resolved);

}  // namespace config
