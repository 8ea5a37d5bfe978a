#pragma once
// Whether the file a path field names will work as the emulator uses it: a floppy image
// of the drive's type, a hard-disk image of the geometry's size, a CD-ROM device or image,
// a readable ROM image, a log it can create or append to. A path that will not work gets a
// reason in words that names what was found (with its size in bytes where a size is
// wrong). Nothing here waits on anything but the file system's answers.
#include <cstdint>
#include <optional>
#include <string>

namespace config {

class FileOps;

enum class PathUse { kFloppy, kDisk, kCdrom, kRom, kLog };

// What a field's file must be.
struct PathNeed {
  PathUse use = PathUse::kRom;
  // kFloppy: the marked type's image length; kDisk: the geometry's. Unknown: any size.
  std::optional<std::uint64_t> image_bytes;
  // kFloppy: the marked type's label, such as "3.5\" 1.44 MB".
  std::string type_label;

  bool operator==(const PathNeed&) const = default;
};

// The reason `path` will not do for `need`, or nothing when it will. A relative path is
// taken from `base_folder`, where the emulator reading the resource file starts. An empty
// path needs nothing.
std::optional<std::string> path_problem(const PathNeed& need, const std::string& path,
                                        const std::string& base_folder, FileOps& ops);

// The same, with the length of what it found when that is a regular file.
struct PathFinding {
  std::optional<std::string> problem;
  std::optional<std::uint64_t> file_bytes;
};
PathFinding judge_path(const PathNeed& need, const std::string& path,
                       const std::string& base_folder, FileOps& ops);

// `path` as the emulator opens it: absolute paths as they are, others under `base_folder`.
std::string judged_path(const std::string& path, const std::string& base_folder);

// The folder relative paths of the edited resource file start from: the named file's, else
// the file read at start's, else the home folder; empty when none is known.
std::string resource_folder();

}  // namespace config
