// See SaveContent.h.
#include "config/save/SaveContent.h"

#include <sys/stat.h>

#include "config/files/FileIdentity.h"
#include "config/read/KeptLines.h"
#include "config/save/NewFile.h"

namespace config {

off_t SaveContent::size() const {
  const off_t text = static_cast<off_t>(text_.size());
  return kept_ != nullptr ? text + static_cast<off_t>(kept_->size()) : text;
}

int SaveContent::WriteTo(FileOps& ops, int fd) const {
  if (const int error = write_all(ops, fd, text_)) return error;
  // The -1 has the kept lines go at the descriptor's own offset, which write_all has left just
  // past the text.
  return kept_ != nullptr ? kept_->CopyTo(ops, fd, -1) : 0;
}

// Nothing is cut here: 100 bytes of text and 20 of kept lines over a 150-byte file leave its last
// 30 bytes for the caller to truncate.
int SaveContent::WriteOver(FileOps& ops, int fd) const {
  if (const int error = write_all_at(ops, fd, text_.data(), text_.size(), 0)) return error;
  return kept_ != nullptr ? kept_->CopyTo(ops, fd, static_cast<off_t>(text_.size())) : 0;
}

int SaveContent::SameAs(FileOps& ops, int fd, off_t size, bool& same) const {
  same = false;
  // Without kept lines, only this rejects a file that goes on after the text, as same_content is
  // given the text's length, not the file's.
  if (size != this->size()) return 0;
  const off_t text = static_cast<off_t>(text_.size());
  if (const int error = same_content(ops, fd, text, text_, same)) return error;
  if (!same || kept_ == nullptr) return 0;
  return kept_->SameAs(ops, fd, text, same);
}

// A failed StatOpen also gives false, so write_in_place then skips Hold.
bool SaveContent::CopiesFrom(FileOps& ops, int fd) const {
  struct stat info {};
  return kept_ != nullptr && kept_->count() > 0 && ops.StatOpen(fd, info) == 0 &&
         kept_->ReadFrom(FileIdentity::Of(info));
}

int SaveContent::Hold(FileOps& ops, std::string& out) const {
  // On failure `out` still has the text, so use it only after 0.
  out.assign(text_);
  if (kept_ == nullptr) return 0;
  // The reason in words is for the user's question before the save; here it only stops it.
  return kept_->AppendTo(ops, out) ? KeptLines::kChangedMeanwhile : 0;
}

}  // namespace config
