#pragma once
// The names a save gives files in the target's folder before they take their places:
// "<target>.vimborc-editor-<pid>-<random>.<role>". The random part (64 bits, new for every
// name) keeps another user from making the name first; each name is created so that it
// fails on an existing one and is then tried again with another random part. The pid
// says which process made it, so that a later save can find those whose process no
// longer runs; the role says what the file held, so that it can tell which of them may
// go (see Folder::RemoveStrays).
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace config {

enum class Staged {
  kNew,      // content no save has finished writing (or, after a swap, the backup's file)
  kOld,      // a copy or a second name of the target's old content
  kPending,  // a second name of the backup while the target is written in place
};

// A new staging name of this process for `target` (shortened like a backup's name where
// it would be longer than `limit`).
std::string staging_name(std::string_view target, Staged role, std::size_t limit);

struct StagingMark {
  pid_t pid;
  Staged role;
};
// The process and role of the staging name `name`, or nothing when `name` is none.
std::optional<StagingMark> staging_mark(std::string_view name);
// The process that made the staging name `name`, or 0 when `name` is none.
pid_t staging_process(std::string_view name);

}  // namespace config
