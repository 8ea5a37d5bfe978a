#pragma once
// The reader's and interpreter's messages, collected in one buffer and written to their
// stream, or to standard error, in large pieces: when the buffer is full, on Flush and when
// the collector ends. A warning-heavy file then costs a few writes instead of several per
// warning. Standard error is written with write(2), not through a stream, so that the
// program sets up no standard streams (and their locale) to report nothing.
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace config {

class Diagnostics {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  // To standard error, escaped (see Escape) when standard error was a terminal as the
  // program started; a text mode that holds them back until it leaves the screen still
  // writes them to that terminal.
  Diagnostics();
  // To `out`; with `escape`, every text appended is escaped.
  explicit Diagnostics(std::ostream& out, bool escape = false) : out_(&out), escape_(escape) {}
  ~Diagnostics() { Flush(); }
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  // Appends `text`; what is already collected is written first when `text` does not fit.
  // The buffer is taken at the first message, so a collector that gets none costs nothing.
  Diagnostics& operator<<(std::string_view text) {
    if (escape_) {
      Escape(text);
    } else {
      Append(text);
    }
    return *this;
  }
  // Writes what is collected. A stream that fails (a closed standard error) loses it.
  void Flush();

 private:
  void Overflow(std::string_view text);
  void Append(std::string_view text) {
    if (text.size() > capacity_ - size_) {
      Overflow(text);
    } else if (!text.empty()) {
      std::memcpy(buffer_.get() + size_, text.data(), text.size());
      size_ += text.size();
    }
  }
  void Escape(std::string_view text);
  void Write(const char* data, std::size_t size);

  std::ostream* out_ = nullptr;  // null: standard error
  bool escape_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;  // kCapacity once the buffer is taken
  std::size_t size_ = 0;
};

}  // namespace config
