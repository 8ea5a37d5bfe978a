#include "Diagnostics.h"

#include <ostream>

namespace config {

void Diagnostics::Flush() {
  if (size_ == 0) return;
  out_.write(buffer_.get(), static_cast<std::streamsize>(size_));
  out_.flush();
  size_ = 0;
}

// A text as long as the buffer or longer (a warning quoting a huge field) goes out whole,
// right after what came before it, without being copied.
void Diagnostics::Overflow(std::string_view text) {
  Flush();
  if (text.size() < kCapacity) {
    if (!buffer_) {
      buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
      capacity_ = kCapacity;
    }
    std::memcpy(buffer_.get(), text.data(), text.size());
    size_ = text.size();
    return;
  }
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
}

}  // namespace config
