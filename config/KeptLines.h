#pragma once
// The lines of the file read that a save keeps after the editor's own layout. While the
// file is read only their places in it are noted; the save copies them from the file, so
// that a huge file's lines never sit in memory while the editor runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileIdentity.h"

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
  // How many separate places of the file hold them: what noting them costs in memory.
  std::size_t places() const { return runs_.size(); }

  // Appends the noted lines to `out`, each ending in "\n", copied from the file when it is
  // still the one that was read, unchanged, and they come to at most `most` bytes, as the
  // save holds the new content in memory. Otherwise appends nothing and gives the reason
  // in words for the user ("it no longer exists"). Nothing noted: nothing to check.
  std::optional<std::string> AppendTo(std::string& out, std::uint64_t most = kMostBytes) const;

  // What a save copies at most: far more than any real resource file holds, far less
  // than would strain the memory of the machine it runs on.
  static constexpr std::uint64_t kMostBytes = 16 << 20;

 private:
  // Lines that follow each other in the file, with the line feeds between and after them.
  struct Run {
    std::uint64_t offset;
    std::uint64_t length;
  };
  std::optional<std::string> Copy(int fd, std::string& out) const;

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
