#include "Diagnostics.h"

#include <ostream>

namespace config {

void Diagnostics::Flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  out_.flush();
  buffer_.clear();
}

// A text as long as the buffer or longer (a warning quoting a huge field) goes out whole,
// right after what came before it, without being copied.
void Diagnostics::Overflow(std::string_view text) {
  Flush();
  if (text.size() < kCapacity) {
    if (buffer_.capacity() < kCapacity) buffer_.reserve(kCapacity);
    buffer_.append(text);
    return;
  }
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
}

}  // namespace config
