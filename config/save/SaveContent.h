#pragma once
// What a save writes: the text the writer formatted, then, when there are any, the lines
// kept from the file read, copied from that file into the new one as it is written. Only
// the text is held in memory; the kept lines pass through a buffer of fixed size.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "config/files/FileOps.h"

namespace config {

class KeptLines;

class SaveContent {
 public:
  // Text alone: strings convert, for the saves that have nothing to keep.
  SaveContent(std::string_view text) : text_(text) {}
  SaveContent(const std::string& text) : text_(text) {}
  SaveContent(const char* text) : text_(text) {}
  // Text, then the lines `kept` notes.
  SaveContent(std::string_view text, const KeptLines& kept) : text_(text), kept_(&kept) {}

  // Its length in bytes.
  off_t size() const;
  // Writes all of it to the open file `fd` at its own offset (a new file's start); 0 or
  // an error number, or KeptLines::kChangedMeanwhile when the file the kept lines come
  // from changed.
  int WriteTo(FileOps& ops, int fd) const;
  // The same from the start of `fd`, whatever its own offset.
  int WriteOver(FileOps& ops, int fd) const;
  // Whether the open file `fd`, `size` bytes long, holds exactly this content.
  int SameAs(FileOps& ops, int fd, off_t size, bool& same) const;
  // Whether the kept lines come from the file `fd` is open on: it must not be written
  // over while they are still to be copied from it.
  bool CopiesFrom(FileOps& ops, int fd) const;
  // All of it in memory, for a file written over in place that is also the one its
  // kept lines come from; 0 or as WriteTo.
  int Hold(FileOps& ops, std::string& out) const;

 private:
  std::string_view text_;
  const KeptLines* kept_ = nullptr;
};

}  // namespace config
