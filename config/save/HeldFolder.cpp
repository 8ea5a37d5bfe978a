#include "config/save/HeldFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <deque>

#include "config/read/Candidate.h"

namespace config {

namespace {

constexpr int kMaxLinks = 40;

// The parts of `path` between its slashes, empty ones and "." left out.
std::deque<std::string> parts_of(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(at, slash - at);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    at = slash + 1;
  }
  return parts;
}

// A handle that the walk closes when it moves on. It only names a file (O_PATH), so its
// close has nothing to fail on and is not one of the save's steps.
class Handle {
 public:
  explicit Handle(FileOps& ops) : ops_(ops) {}
  ~Handle() { Reset(-1); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int fd() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ops_.ClosePath(fd_);
    fd_ = fd;
  }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  FileOps& ops_;
  int fd_ = -1;
};

// Where the walk is: the folder reached, and the same as text.
struct Walk {
  explicit Walk(FileOps& ops) : folder(ops) {}
  Handle folder;
  std::string prefix;
  std::deque<std::string> parts;
  struct stat info {};  // what the folder reached is
  int links = 0;
  bool follow_last = true;
};

// Starts (again) at the root folder for an absolute path, else at the working folder.
int start_at(FileOps& ops, Walk& walk, bool absolute) {
  const int fd = ops.OpenPath(AT_FDCWD, absolute ? "/" : ".", walk.info);
  if (fd < 0) return -fd;
  walk.folder.Reset(fd);
  walk.prefix.assign(absolute ? 1 : 0, '/');
  return 0;
}

// Puts the text of the link `link` in front of the parts still to walk.
int follow_link(FileOps& ops, Walk& walk, int link, const struct stat& info) {
  if (!owned_by_user_or_root(info)) return kForeignLink;
  if (++walk.links > kMaxLinks) return ELOOP;
  std::string text;
  if (const int error = -ops.ReadLink(link, text)) return error;
  if (text.empty()) return ENOENT;
  std::deque<std::string> named = parts_of(text);
  walk.parts.insert(walk.parts.begin(), named.begin(), named.end());
  return text.front() == '/' ? start_at(ops, walk, true) : 0;
}

// One part of the path: a folder to go into, a link to follow, or the file's name (which
// need not exist). `done` tells that the name was reached.
int step(FileOps& ops, Walk& walk, ResolvedPath& resolved, bool& done) {
  const std::string part = walk.parts.front();
  walk.parts.pop_front();
  const bool last = walk.parts.empty();
  Handle next(ops);
  struct stat info {};
  const int fd = ops.OpenPath(walk.folder.fd(), part, info);
  if (fd == -ENOENT && last) {
    resolved.name = part;
    done = true;
    return 0;
  }
  if (fd < 0) return -fd;
  next.Reset(fd);
  if (S_ISLNK(info.st_mode) && (!last || walk.follow_last)) return follow_link(ops, walk, fd, info);
  if (last) {
    resolved.name = part;
    done = true;
    return 0;
  }
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  walk.folder.Reset(next.Release());
  walk.info = info;
  walk.prefix.append(part);
  walk.prefix.push_back('/');
  return 0;
}

}  // namespace

HeldFolder::~HeldFolder() { FileOps().ClosePath(fd_); }

int resolve_path(FileOps& ops, const std::string& path, ResolvedPath& resolved,
                 bool follow_last) {
  resolved = {};
  if (path.empty()) return ENOENT;
  if (path.back() == '/') return EISDIR;
  Walk walk(ops);
  walk.follow_last = follow_last;
  if (const int error = start_at(ops, walk, path.front() == '/')) return error;
  walk.parts = parts_of(path);
  bool done = false;
  while (!done) {
    if (walk.parts.empty()) return EISDIR;  // the path ends in a folder
    if (const int error = step(ops, walk, resolved, done)) return error;
  }
  if (resolved.name == "..") return EISDIR;
  resolved.folder = std::make_shared<const HeldFolder>(walk.folder.Release(), walk.info.st_dev,
                                                       walk.info.st_ino);
  resolved.prefix = walk.prefix;
  return 0;
}

FileIdentity identity_at(FileOps& ops, const ResolvedPath& resolved) {
  struct stat info {};
  if (!resolved.folder || ops.Stat(resolved.folder->fd(), resolved.name, info) != 0) return {};
  return FileIdentity::Of(info);
}

}  // namespace config
