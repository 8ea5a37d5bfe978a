#include "SaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace config {

namespace {

constexpr const char* kBootHome = "/boot/home";
constexpr const char* kFileName = ".vimborc";
constexpr int kMaxLinks = 40;

// The directory part of `path`, with its trailing '/', or "" for a bare name.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a symbolic link names, taken relative to the link's own folder.
std::optional<std::string> link_target(const std::string& link) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length <= 0) return std::nullopt;
  if (static_cast<std::size_t>(length) == buffer.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  std::string target(buffer.data(), static_cast<std::size_t>(length));
  return target.front() == '/' ? target : folder_of(link) + target;
}

// Follows symbolic links at `path`, one at a time, so that a dangling link still gives the
// path it names. The file found there is the one replaced; the links stay.
std::optional<std::string> resolve_links(const std::string& path, int& error) {
  std::string current = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::optional<std::string> next = link_target(current);
    if (!next) {
      error = errno;
      return std::nullopt;
    }
    current = *next;
  }
  error = ELOOP;
  return std::nullopt;
}

// The process's umask as the kernel shows it, so that learning it changes nothing; where
// that is not shown, it is set and put back at once.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The permission bits a new file gets.
mode_t new_file_mode() { return 0666 & ~current_umask(); }

// Writes all of `data`; a write that makes no progress counts as a full disk.
bool write_all(const FileOps& ops, int fd, std::string_view data) {
  while (!data.empty()) {
    const long written = ops.write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads the whole of a regular file.
std::optional<std::string> read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char block[16 * 1024];
  ssize_t got;
  while ((got = ::read(fd, block, sizeof block)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    content.append(block, static_cast<std::size_t>(got));
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  if (got < 0) return std::nullopt;
  return content;
}

// A temporary file beside its target, complete on disk once Write succeeds, and removed
// again unless it is renamed into place.
class TempFile {
 public:
  explicit TempFile(const FileOps& ops) : ops_(ops) {}
  // Keeps errno, which still tells why the save failed.
  ~TempFile() {
    const int error = errno;
    if (!path_.empty()) ::unlink(path_.c_str());
    errno = error;
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates "<target>.XXXXXX" with `mode` and writes, syncs and closes `content` there.
  bool Write(const std::string& target, std::string_view content, mode_t mode) {
    std::string name = target + ".XXXXXX";
    const int fd = ops_.mkstemp(name.data());
    if (fd < 0) return false;
    path_ = name;
    if (::fchmod(fd, mode) != 0 || !write_all(ops_, fd, content) || ops_.fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    return ops_.close(fd) == 0;
  }

  bool RenameTo(const std::string& target) {
    if (ops_.rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  const FileOps& ops_;
  std::string path_;
};

// Replaces `target` with `content` by way of a temporary file.
bool replace_file(const FileOps& ops, const std::string& target, std::string_view content,
                  mode_t mode) {
  TempFile file(ops);
  return file.Write(target, content, mode) && file.RenameTo(target);
}

// The content and permission bits of a regular file, or nothing when there is none at
// `path`; false on any other failure.
bool read_existing(const std::string& path, std::optional<std::string>& content, mode_t& mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  mode = info.st_mode & 07777;
  content = read_file(path);
  return content.has_value();
}

// Puts the backup that a failed save replaced back as it was, as far as that can be done.
void restore_backup(const FileOps& ops, const std::string& backup,
                    const std::optional<std::string>& previous, mode_t mode) {
  const int error = errno;
  if (previous) {
    replace_file(ops, backup, *previous, mode);
  } else {
    ::unlink(backup.c_str());
  }
  errno = error;
}

// The new content is complete on disk before anything is renamed; the backup takes the old
// content next, and the target is replaced last.
bool save_over(const FileOps& ops, const std::string& target, std::string_view content,
               const std::string& old_content, mode_t mode) {
  TempFile file(ops);
  if (!file.Write(target, content, mode)) return false;
  const std::string backup = target + ".bak";
  std::optional<std::string> previous;
  mode_t previous_mode = mode;
  if (!read_existing(backup, previous, previous_mode)) return false;
  if (!replace_file(ops, backup, old_content, mode)) return false;
  if (file.RenameTo(target)) return true;
  restore_backup(ops, backup, previous, previous_mode);
  return false;
}

// The whole save; errno tells why it failed.
bool save(const std::string& path, std::string_view content, const FileOps& ops) {
  int error = 0;
  const std::optional<std::string> target = resolve_links(path, error);
  if (!target) {
    errno = error;
    return false;
  }
  std::optional<std::string> old_content;
  mode_t mode = 0;
  if (!read_existing(*target, old_content, mode)) return false;
  if (!old_content) return replace_file(ops, *target, content, new_file_mode());
  // Saving what the file already holds (a second "OK", or no change) must not turn the
  // backup into a copy of it: the backup keeps the content before the last real change.
  if (*old_content == content) return true;
  return save_over(ops, *target, content, *old_content, mode);
}

}  // namespace

std::string output_path() {
  struct stat info {};
  const bool boot_home = ::stat(kBootHome, &info) == 0 && S_ISDIR(info.st_mode);
  return choose_output_path(std::getenv("VIMBORC_OUTPUT"), boot_home, std::getenv("HOME"));
}

// Without a home folder the path stays the one under /boot/home, whose missing folder the
// failure then names.
std::string choose_output_path(const char* output, bool boot_home_exists, const char* home) {
  const auto given = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  if (given(output)) return output;
  std::string folder = boot_home_exists || !given(home) ? kBootHome : home;
  if (folder.back() != '/') folder += '/';
  return folder + kFileName;
}

const FileOps& system_file_ops() {
  static const FileOps ops = {
      ::mkstemp,
      [](int fd, const void* data, unsigned long size) -> long { return ::write(fd, data, size); },
      ::fsync,
      ::close,
      ::rename,
  };
  return ops;
}

SaveResult save_file(const std::string& path, std::string_view content, const FileOps& ops) {
  if (!save(path, content, ops)) return {false, path + ": " + std::strerror(errno)};
  return {true, {}};
}

}  // namespace config
