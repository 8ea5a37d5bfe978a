#pragma once
// Replacing a file so that a failure never loses the old content: the new content goes to
// a temporary file beside the target, which is renamed over it only when complete.
#include <string>
#include <string_view>

namespace config {

// The path "OK" writes: $VIMBORC_OUTPUT when set and not empty; else "/boot/home/.vimborc"
// when the folder /boot/home exists; else ".vimborc" in $HOME, the home folder on Linux.
std::string output_path();
// The same choice from its inputs (each variable absent as nullptr).
std::string choose_output_path(const char* output, bool boot_home_exists, const char* home);

struct SaveResult {
  bool ok = false;
  std::string error;  // "<path>: <reason>" when not ok
};

// The system calls a save makes, replaceable so tests can make any of them fail.
struct FileOps {
  int (*mkstemp)(char* path_template);
  long (*write)(int fd, const void* data, unsigned long size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
const FileOps& system_file_ops();

// Writes `content` to `path` (following a symbolic link there), keeping the previous
// content as "<path>.bak" and the existing permission bits.
SaveResult save_file(const std::string& path, std::string_view content,
                     const FileOps& ops = system_file_ops());

}  // namespace config
