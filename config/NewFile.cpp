#include "NewFile.h"

#include <climits>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "SiblingName.h"

namespace config {

namespace {

constexpr int kNameTries = 100;

// Six random letters and digits for a temporary name.
std::string random_tag() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string tag(6, 'x');
  for (char& c : tag) c = kLetters[pick(device)];
  return tag;
}

}  // namespace

bool lacks_unnamed_files(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

Folder::~Folder() {
  if (fd_ >= 0) ops_.Close(fd_);
}

int Folder::Open(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  prefix_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  const int fd = ops_.OpenFolder(prefix_.empty() ? "." : prefix_);
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

std::size_t Folder::NameLimit() const {
  const long limit = ::fpathconf(fd_, _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

NewFile::~NewFile() {
  if (fd_ >= 0) ops_.Close(fd_);
  if (!temp_name_.empty()) ops_.Unlink(folder_.fd(), temp_name_);
}

int NewFile::Open(mode_t mode) {
  const int fd = ops_.OpenTemp(folder_.fd(), mode);
  if (fd >= 0) {
    fd_ = fd;
    return 0;
  }
  return lacks_unnamed_files(-fd) ? OpenNamed(mode) : -fd;
}

// "<target>.XXXXXX", shortened like the backup's name where the target's name is long.
int NewFile::OpenNamed(mode_t mode) {
  int fd = -EEXIST;
  std::string name;
  for (int tries = 0; fd == -EEXIST && tries < kNameTries; ++tries) {
    name = sibling_name(folder_.name(), "." + random_tag(), folder_.NameLimit());
    fd = ops_.Create(folder_.fd(), name, mode);
  }
  if (fd < 0) return -fd;
  fd_ = fd;
  temp_name_ = name;
  return 0;
}

int NewFile::TakeOwner(const struct stat& like) {
  struct stat own {};
  if (::fstat(fd_, &own) != 0) return errno;
  if (own.st_uid == like.st_uid && own.st_gid == like.st_gid) return 0;
  return -ops_.Chown(fd_, like.st_uid, like.st_gid);
}

int NewFile::Write(std::string_view content) {
  if (const int error = write_all(ops_, fd_, content)) return error;
  return -ops_.Sync(fd_);
}

// An unnamed file is linked while it is open; a named one is closed and renamed.
int NewFile::Name(const std::string& name) {
  const int fd = fd_;
  fd_ = -1;
  if (temp_name_.empty()) {
    const int linked = -ops_.Link(fd, folder_.fd(), name);
    const int closed = -ops_.Close(fd);
    if (linked != 0) return linked;
    // A close that reports a failure takes the name back: the content may not be whole.
    if (closed != 0) ops_.Unlink(folder_.fd(), name);
    return closed;
  }
  if (const int closed = -ops_.Close(fd)) return closed;
  if (const int error = -ops_.Rename(folder_.fd(), temp_name_, name)) return error;
  temp_name_.clear();
  return 0;
}

int write_all(FileOps& ops, int fd, std::string_view data) {
  while (!data.empty()) {
    const long written = ops.Write(fd, data.data(), data.size());
    if (written == -EINTR) continue;
    if (written < 0) return static_cast<int>(-written);
    if (written == 0) return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int read_all(FileOps& ops, int fd, std::string& content) {
  content.clear();
  char block[16 * 1024];
  long got;
  while ((got = ops.Read(fd, block, sizeof block)) != 0) {
    if (got == -EINTR) continue;
    if (got < 0) return static_cast<int>(-got);
    content.append(block, static_cast<std::size_t>(got));
  }
  return 0;
}

int read_file(FileOps& ops, int folder, const std::string& name, std::string& content) {
  const int fd = ops.OpenRead(folder, name);
  if (fd < 0) return -fd;
  const int error = read_all(ops, fd, content);
  const int closed = -ops.Close(fd);
  return error != 0 ? error : closed;
}

}  // namespace config
