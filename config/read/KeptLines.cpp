// See KeptLines.h.
#include "config/read/KeptLines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "config/save/NewFile.h"

namespace config {

KeptLines kept_lines;

namespace {

constexpr const char* kChanged = "another program changed it after the editor read it";

// Reads `size` bytes at `offset` into `data` through `ops`; gives 0, an error number, or
// KeptLines::kChangedMeanwhile when the file ends first.
int read_kept(FileOps& ops, int fd, char* data, std::size_t size, std::uint64_t offset) {
  // A negative result is a negated error number; a count below `size` means the file ended early,
  // so it is shorter than when its lines were noted.
  const long got = read_full(ops, fd, data, size, static_cast<off_t>(offset));
  if (got < 0) return static_cast<int>(-got);
  return static_cast<std::size_t>(got) < size ? KeptLines::kChangedMeanwhile : 0;
}

}  // namespace

void KeptLines::Reset(std::string path, FileIdentity identity) {
  path_ = std::move(path);
  identity_ = identity;
  runs_.clear();
  count_ = 0;
  bytes_ = 0;
  // With nothing noted there is no line feed to add, so size() gives 0.
  last_fed_ = true;
}

// A line right after the previous run joins it, so a file of unknown lines is one run.
void KeptLines::Keep(std::uint64_t offset, std::uint64_t length, bool fed) {
  const std::uint64_t extent = length + (fed ? 1 : 0);
  // Offsets meet only when the previous line's feed was counted: Keep(0, 5, true) makes the run
  // {0, 6}, and Keep(6, 3, true) extends it to {0, 10}. A skipped line between them leaves a gap
  // and starts a new run.
  if (!runs_.empty() && runs_.back().offset + runs_.back().length == offset) {
    runs_.back().length += extent;
  } else {
    runs_.push_back({offset, extent});
  }
  ++count_;
  bytes_ += extent;
  last_fed_ = fed;
}

bool KeptLines::Unchanged(FileOps& ops, int fd) const {
  struct stat info {};
  return ops.StatOpen(fd, info) == 0 && FileIdentity::Of(info) == identity_;
}

int KeptLines::Open(FileOps& ops) const {
  const int fd = ops.OpenToRead(path_);
  if (fd < 0) return fd;
  // The identity is taken from the open descriptor, not the path, so it describes the very file
  // the caller will read. On a mismatch the descriptor is closed here; otherwise the caller must
  // close it.
  if (Unchanged(ops, fd)) return fd;
  ops.Close(fd);
  return kChangedMeanwhile;
}

// The reason for the user of an error of Open or Stream.
std::optional<std::string> KeptLines::Reason(int error) {
  if (error == 0) return std::nullopt;
  if (error == kChangedMeanwhile) return kChanged;
  // Open gives negated error numbers and Stream positive ones, so both signs are accepted.
  if (error == ENOENT || error == -ENOENT) return "it no longer exists";
  return std::string(std::strerror(error < 0 ? -error : error));
}

std::optional<std::string> KeptLines::Problem(FileOps& ops) const {
  if (runs_.empty()) return std::nullopt;
  const int fd = Open(ops);
  if (fd < 0) return Reason(fd);
  ops.Close(fd);
  return std::nullopt;
}

// The file is compared with the one read after the copy too, so that a change made while
// it is copied is caught.
template <typename Each>
int KeptLines::Stream(FileOps& ops, int from, Each&& each) const {
  std::vector<char> block(kFileBlock);
  for (const Run& run : runs_) {
    for (std::uint64_t done = 0; done < run.length;) {
      const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(run.length - done, kFileBlock));
      if (const int error = read_kept(ops, from, block.data(), size, run.offset + done)) return error;
      if (const int error = each(std::string_view(block.data(), size))) return error;
      done += size;
    }
  }
  // Only the last noted line can lack its feed, so one "\n" after all runs is enough; size()
  // counts the same extra byte.
  if (!last_fed_) {
    if (const int error = each(std::string_view("\n"))) return error;
  }
  return Unchanged(ops, from) ? 0 : kChangedMeanwhile;
}

int KeptLines::CopyTo(FileOps& ops, int to, off_t at) const {
  if (runs_.empty()) return 0;
  const int from = Open(ops);
  if (from == -ENOENT) return kChangedMeanwhile;  // gone since it was read
  // The descriptor-style negative error turns positive for the caller, while kChangedMeanwhile
  // keeps its value.
  if (from < 0) return from == kChangedMeanwhile ? from : -from;
  const int error = Stream(ops, from, [&](std::string_view piece) {
    // This returns before `at` is moved, so a negative `at` stays negative and every piece goes to
    // the file's own offset.
    if (at < 0) return write_all(ops, to, piece);
    const int written = write_all_at(ops, to, piece.data(), piece.size(), at);
    at += static_cast<off_t>(piece.size());
    return written;
  });
  ops.Close(from);
  return error;
}

int KeptLines::SameAs(FileOps& ops, int fd, off_t at, bool& same) const {
  same = runs_.empty();
  if (same) return 0;
  const int from = Open(ops);
  // A source that is gone or changed is an answer, not an error: 0 is returned with `same` still
  // false.
  if (from == kChangedMeanwhile || from == -ENOENT) return 0;  // not what was kept
  if (from < 0) return -from;
  std::vector<char> theirs(kFileBlock);
  bool differs = false;
  const int error = Stream(ops, from, [&](std::string_view piece) {
    const int read = read_kept(ops, fd, theirs.data(), piece.size(), static_cast<std::uint64_t>(at));
    at += static_cast<off_t>(piece.size());
    // A file that ends before the piece does counts as different, just like one with other bytes.
    // Bytes after the last piece are not looked at.
    if (read == kChangedMeanwhile ||
        (read == 0 && std::memcmp(theirs.data(), piece.data(), piece.size()) != 0)) {
      differs = true;
      return kChangedMeanwhile;  // stops the comparison
    }
    return read;
  });
  ops.Close(from);
  if (differs || error == kChangedMeanwhile) return 0;
  // `same` becomes true only after Stream has passed its final check of the source, so equal bytes
  // alone do not suffice.
  same = error == 0;
  return error;
}

std::optional<std::string> KeptLines::AppendTo(FileOps& ops, std::string& out) const {
  if (runs_.empty()) return std::nullopt;
  const int from = Open(ops);
  if (from < 0) return Reason(from);
  const std::size_t start = out.size();
  const int error = Stream(ops, from, [&out](std::string_view piece) {
    out += piece;
    return 0;
  });
  ops.Close(from);
  // Pieces may already be in `out` when a read or the final check fails; cutting back to `start`
  // leaves the caller's earlier text as it was.
  if (error != 0) out.resize(start);
  return Reason(error);
}

std::optional<std::string> KeptLines::AppendTo(std::string& out) const {
  FileOps ops;
  return AppendTo(ops, out);
}

}  // namespace config
