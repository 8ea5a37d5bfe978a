#include "config/read/Diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace config {

namespace {

// Taken before main, so before a text mode sends standard error to a file until it
// leaves the screen.
const bool kStandardErrorIsTerminal = ::isatty(STDERR_FILENO) == 1;

constexpr char kHex[] = "0123456789abcdef";

void append_escape(std::string& out, unsigned code) {
  out += "\\x";
  out += kHex[code >> 4];
  out += kHex[code & 0xF];
}

bool is_control(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

// A UTF-8 character U+0080 to U+009F, which terminals also take as a control.
bool is_c1(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

Diagnostics::Diagnostics() : escape_(kStandardErrorIsTerminal) {}

// Control bytes from the file would act on a terminal (retitle it, clear it): each is
// written as "\x" and two hex digits. A message's own text holds no control byte but its
// line feeds, and a text quoted from the file holds no line feed, as lines end there; so
// escaping every other control byte changes exactly the quoted text.
void Diagnostics::Escape(std::string_view text) {
  std::string escaped;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte != '\n' && is_control(byte)) {
      append_escape(escaped, byte);
    } else if (is_c1(text, at)) {
      append_escape(escaped, static_cast<unsigned char>(text[++at]));
    } else {
      escaped += text[at];
    }
  }
  Append(escaped);
}

void Diagnostics::Flush() {
  if (size_ == 0) return;
  Write(buffer_.get(), size_);
  size_ = 0;
}

// Standard error gets the whole text unless it fails (closed, or a full disk behind it).
void Diagnostics::Write(const char* data, std::size_t size) {
  if (out_ != nullptr) {
    out_->write(data, static_cast<std::streamsize>(size));
    out_->flush();
    return;
  }
  while (size > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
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
  Write(text.data(), text.size());
}

}  // namespace config
