#pragma once
// Opening a resource file candidate for reading, so that reading it can trigger nothing
// and trusts no file another user planted: its type is checked before it is opened, and
// again on the opened file.
struct stat;

namespace config {

class FileOps;

enum class Candidate {
  kOpened,     // a regular file, open for reading
  kNotOpened,  // missing, unreadable, or no regular file (a folder, a FIFO, a device)
  kForeign,    // owned by another user than this one or root, and not read
};

// Opens `path` through `ops` when it is a regular file (symbolic links followed); `fd`
// then holds the descriptor. With `own_only`, the file and a link at `path` must belong to
// the user or to root, as a file in a folder other users may write could be anyone's.
Candidate open_candidate(FileOps& ops, const char* path, bool own_only, int& fd);

enum class Named {
  kOpened,      // a regular file, open for reading
  kMissing,     // nothing at the path (a dangling symbolic link included)
  kNotRegular,  // a folder (`error` is EISDIR), a FIFO, a device, a socket
  kFailed,      // it could not be looked at or opened: `error` says why
};
// Opens the file the user named, whoever owns it, when it is a regular file (symbolic
// links followed); `fd` then holds the descriptor.
Named open_named(FileOps& ops, const char* path, int& fd, int& error);

// Whether the file `info` describes belongs to this user (the effective one) or to root.
bool owned_by_user_or_root(const struct stat& info);

}  // namespace config
