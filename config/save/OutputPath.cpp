// OutputPath.h: where "OK" writes.
#include "config/save/OutputPath.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

#include "config/files/FileOps.h"
#include "config/read/Reader.h"

namespace config {

namespace {
constexpr const char* kBootHome = "/boot/home";
constexpr const char* kFileName = ".vimborc";
}  // namespace

std::string output_path() {
  FileOps ops;
  struct stat info {};
  const bool boot_home = ops.StatFollowing(AT_FDCWD, kBootHome, info) == 0 && S_ISDIR(info.st_mode);
  // A named file is written even when it did not exist, so "OK" creates it.
  const std::string& edited = named_file().empty() ? file_in_use() : named_file();
  return choose_output_path(std::getenv("VIMBORC_OUTPUT"), edited, boot_home,
                            std::getenv("HOME"));
}

// Without a home folder the path stays the one under /boot/home, whose missing folder the
// failure then names.
std::string choose_output_path(const char* output, const std::string& file_read,
                               bool boot_home_exists, const char* home) {
  const auto given = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  if (given(output)) return output;
  if (!file_read.empty()) return file_read;
  std::string folder = boot_home_exists || !given(home) ? kBootHome : home;
  if (folder.back() != '/') folder += '/';
  return folder + kFileName;
}

}  // namespace config
