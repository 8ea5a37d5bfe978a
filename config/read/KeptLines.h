#pragma once
// The lines of the file read that a save keeps after the editor's own layout. While the
// file is read only their places in it are noted; the save copies them from the file
// straight into the new one through a buffer of fixed size, so that a huge file's lines
// never sit in memory, neither while the editor runs nor while it saves.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/files/FileIdentity.h"
#include "config/files/FileOps.h"

namespace config {

class KeptLines {
 public:
  // Forgets every line noted: the next ones are of the file at `path`, which was
  // `identity` when it was opened.
  void Reset(std::string path = {}, FileIdentity identity = {});

  // Notes the line that starts at `offset` in the file and has `length` bytes before its
  // line feed, or before the end of the file when `fed` is false. Lines come in file order.
  void Keep(std::uint64_t offset, std::uint64_t length, bool fed);

  // How many lines are noted, and the file they are in.
  std::size_t count() const { return count_; }
  const std::string& path() const { return path_; }
  // Whether they were read from `file`, whatever happened to its content since.
  bool ReadFrom(const FileIdentity& file) const { return identity_.SameFile(file); }
  // The bytes they come to in the new file, each ending in "\n".
  std::uint64_t size() const { return bytes_ + (last_fed_ ? 0 : 1); }

  // Why the noted lines cannot be copied as they were read, in words for the user ("it no
  // longer exists"), or nothing when the file read is still the one that was read,
  // unchanged. Nothing noted: nothing to check.
  std::optional<std::string> Problem(FileOps& ops) const;

  // Writes the noted lines to the open file `to`, each ending in "\n", from `at` on, or
  // at its own offset when `at` is negative; copied from the file read, which is compared
  // with the one read before and after the copy. Returns 0, an error number, or
  // kChangedMeanwhile when the file read is gone or changed.
  int CopyTo(FileOps& ops, int to, off_t at) const;
  // Whether the open file `fd` holds the noted lines from `at` on (up to at + size()).
  int SameAs(FileOps& ops, int fd, off_t at, bool& same) const;
  // Appends the noted lines to `out`, as CopyTo writes them; gives the reason in words for
  // the user when it cannot, and then appends nothing.
  std::optional<std::string> AppendTo(FileOps& ops, std::string& out) const;
  std::optional<std::string> AppendTo(std::string& out) const;

  // CopyTo's error for a file read that is gone or changed since it was read.
  static constexpr int kChangedMeanwhile = -1;

 private:
  // Lines that follow each other in the file, with the line feeds between and after them.
  struct Run {
    std::uint64_t offset;
    std::uint64_t length;
  };
  // The file read opened again and found unchanged, or a negated error number, or
  // kChangedMeanwhile.
  int Open(FileOps& ops) const;
  static std::optional<std::string> Reason(int error);
  bool Unchanged(FileOps& ops, int fd) const;
  // Hands `each` the noted lines from the open file read, block by block; stops at the
  // first error it returns.
  template <typename Each>
  int Stream(FileOps& ops, int from, Each&& each) const;

  std::string path_;
  FileIdentity identity_;
  std::vector<Run> runs_;
  std::size_t count_ = 0;
  std::uint64_t bytes_ = 0;  // of the runs, their line feeds included
  bool last_fed_ = true;  // false when the last line noted ends the file without a feed
};

// The lines kept from the file read at start; the reader notes them, the save copies them.
extern KeptLines kept_lines;

}  // namespace config
