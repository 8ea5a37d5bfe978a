#pragma once
// The reader's and interpreter's messages, collected in one buffer and written to their
// stream in large pieces: when the buffer is full, on Flush and when the collector ends.
// A warning-heavy file then costs a few writes instead of several per warning.
#include <iosfwd>
#include <string>
#include <string_view>

namespace config {

class Diagnostics {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  explicit Diagnostics(std::ostream& out) : out_(out) {}
  ~Diagnostics() { Flush(); }
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  // Appends `text`; what is already collected is written first when `text` does not fit.
  Diagnostics& operator<<(std::string_view text) {
    if (buffer_.size() + text.size() > kCapacity) Overflow(text);
    else buffer_.append(text);
    return *this;
  }
  // Writes what is collected. A stream that fails (a closed standard error) loses it.
  void Flush();

 private:
  void Overflow(std::string_view text);

  std::ostream& out_;
  std::string buffer_;
};

}  // namespace config
