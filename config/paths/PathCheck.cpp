/*
 * Judges whether a path from the settings can serve its purpose, and words the problem for the
 * user when it cannot. judge_path first makes a relative path absolute against the base folder,
 * then looks at the file once and hands the result to the check for that use. A log takes its own
 * way, because it need not exist yet. The checks return nothing when they find no problem, and
 * they open no file.
 */
#include "config/paths/PathCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/files/FileOps.h"
#include "config/paths/ImageSize.h"
#include "config/read/Reader.h"

namespace config {
namespace {

// What a file that is not a regular file is, in words.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

// The size part of a floppy type's label: "1.44 MB" of "3.5\" 1.44 MB".
std::string_view drive_size(std::string_view label) {
  // Cuts at the first space only; a label without a space is returned whole.
  const std::size_t space = label.find(' ');
  return space == std::string_view::npos ? label : label.substr(space + 1);
}

// What the file system says of `path`, links followed; the reason when it says nothing.
std::optional<std::string> look(FileOps& ops, const std::string& path, struct stat& info) {
  const int error = ops.StatFollowing(AT_FDCWD, path, info);
  if (error == 0) return std::nullopt;
  struct stat link {};
  // ENOENT comes both from a missing name and from a link whose target is missing. A second look
  // that does not follow links tells the two apart.
  if (error == -ENOENT && ops.Stat(AT_FDCWD, path, link) == 0 && S_ISLNK(link.st_mode))
    return std::string("a symbolic link to nothing");
  if (error == -ENOENT || error == -ENOTDIR) return std::string("no such file");
  return "cannot be looked at: " + std::string(std::strerror(-error));
}

std::optional<std::string> floppy_problem(const PathNeed& need, const struct stat& info) {
  // A block device passes before any size is compared, since st_size does not give a device's
  // capacity.
  if (S_ISBLK(info.st_mode)) return std::nullopt;
  if (!S_ISREG(info.st_mode)) return kind_of(info.st_mode);
  const auto bytes = static_cast<std::uint64_t>(info.st_size);
  // Without an expected length there is nothing to compare, so any regular file passes.
  if (!need.image_bytes || bytes == *need.image_bytes) return std::nullopt;
  return "a " + with_thousands(bytes) + "-byte image in a " +
         std::string(drive_size(need.type_label)) + " drive";
}

std::optional<std::string> disk_problem(const PathNeed& need, const struct stat& info) {
  // Unlike for a floppy, a block device is reported as a problem here.
  if (!S_ISREG(info.st_mode)) return kind_of(info.st_mode);
  const auto bytes = static_cast<std::uint64_t>(info.st_size);
  if (!need.image_bytes || bytes == *need.image_bytes) return std::nullopt;
  return "the image holds " + with_thousands(bytes) + " bytes; the geometry describes " +
         with_thousands(*need.image_bytes);
}

std::optional<std::string> cdrom_problem(const struct stat& info) {
  if (S_ISBLK(info.st_mode) || S_ISREG(info.st_mode)) return std::nullopt;
  return kind_of(info.st_mode);
}

std::optional<std::string> unusable(FileOps& ops, const std::string& path, int mode,
                                    const char* what) {
  // `mode` and `what` must fit together: the caller's words open the message and the system's
  // reason follows, as in "cannot be read: Permission denied".
  const int error = ops.AccessAs(AT_FDCWD, path, mode);
  if (error == 0) return std::nullopt;
  return std::string(what) + ": " + std::strerror(-error);
}

std::optional<std::string> rom_problem(FileOps& ops, const std::string& path,
                                       const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return kind_of(info.st_mode);
  return unusable(ops, path, R_OK, "cannot be read");
}

// The folder that holds `path` (an absolute path), "/" for a file at the top.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "/var/log/a.log" gives "/var/log". For "/a.log" the slash is at 0 and cutting there would
  // leave an empty text, so "/" is returned, as it is for a path without a slash.
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A log that exists is appended to: a regular file, or a device such as /dev/null. One
// that does not is created in its folder, which must exist.
std::optional<std::string> log_problem(FileOps& ops, const std::string& path) {
  struct stat info {};
  if (ops.StatFollowing(AT_FDCWD, path, info) == 0) {
    // Character devices are let through so that /dev/null works; a folder, FIFO, socket or block
    // device is named as the problem.
    if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) return kind_of(info.st_mode);
    return unusable(ops, path, W_OK, "cannot be written");
  }
  const std::string folder = folder_of(path);
  struct stat holder {};
  if (const int error = ops.StatFollowing(AT_FDCWD, folder, holder)) {
    if (error == -ENOENT || error == -ENOTDIR) return "the folder " + folder + " does not exist";
    return "the folder " + folder + " cannot be looked at: " + std::strerror(-error);
  }
  if (!S_ISDIR(holder.st_mode)) return folder + " is not a folder";
  // Making a file in a folder needs both write and search permission on it, hence the two bits.
  if (ops.AccessAs(AT_FDCWD, folder, W_OK | X_OK) != 0)
    return "the file cannot be made: the folder " + folder + " cannot be written";
  return std::nullopt;
}

}  // namespace

std::string judged_path(const std::string& path, const std::string& base_folder) {
  // Empty and absolute paths stay as they are, and so does a relative one when no base is known.
  // With base "/data", "a.img" becomes "/data/a.img"; a base that ends in a slash gets no second
  // one.
  if (path.empty() || path.front() == '/' || base_folder.empty()) return path;
  return base_folder.back() == '/' ? base_folder + path : base_folder + "/" + path;
}

std::string resource_folder() {
  // The named file goes first, and the file in use counts only when no file is named.
  const std::string& edited = named_file().empty() ? file_in_use() : named_file();
  if (!edited.empty()) return folder_of(edited);
  const char* home = std::getenv("HOME");
  // Without HOME the result is empty, which makes judged_path leave relative paths unchanged.
  return home != nullptr ? home : "";
}

PathFinding judge_path(const PathNeed& need, const std::string& path,
                       const std::string& base_folder, FileOps& ops) {
  // An empty field is no problem here: the finding has neither a problem nor a length.
  if (path.empty()) return {};
  const std::string judged = judged_path(path, base_folder);
  // This has to come before look, which would report a log that does not exist yet as "no such
  // file". No length is given for a log.
  if (need.use == PathUse::kLog) return {log_problem(ops, judged), std::nullopt};
  struct stat info {};
  if (std::optional<std::string> missing = look(ops, judged, info)) return {missing, std::nullopt};
  PathFinding found;
  // The length is reported even when a problem is found below, so a caller can still use the size
  // of an image that does not fit.
  if (S_ISREG(info.st_mode)) found.file_bytes = static_cast<std::uint64_t>(info.st_size);
  switch (need.use) {
    case PathUse::kFloppy:
      found.problem = floppy_problem(need, info);
      break;
    case PathUse::kDisk:
      found.problem = disk_problem(need, info);
      break;
    case PathUse::kCdrom:
      found.problem = cdrom_problem(info);
      break;
    case PathUse::kRom:
    // kLog has already returned above, so only kRom gets this far.
    case PathUse::kLog:
      found.problem = rom_problem(ops, judged, info);
      break;
  }
  return found;
}

std::optional<std::string> path_problem(const PathNeed& need, const std::string& path,
                                        const std::string& base_folder, FileOps& ops) {
  return judge_path(need, path, base_folder, ops).problem;
}

}  // namespace config
