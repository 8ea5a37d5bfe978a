#pragma once
// The names a save gives files in the target's folder before they take their places, where
// the file system cannot keep them unnamed: "<target>.vimborc-editor-<pid>.new" for the
// new content and "<target>.vimborc-editor-<pid>.old" for a copy of the old one. Only this
// editor makes such names, and each says which process made it, so that a later save can
// remove those whose process no longer runs.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace config {

enum class Staged { kNew, kOld };

// This process's staging name for `target` (shortened like a backup's name where it would
// be longer than `limit`).
std::string staging_name(std::string_view target, Staged role, std::size_t limit);

// The process that made the staging name `name`, or 0 when `name` is none.
pid_t staging_process(std::string_view name);

}  // namespace config
