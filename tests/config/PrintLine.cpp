/*
 * Writes the quoted line straight to the stream, byte by byte.
 */
#include "PrintLine.h"

#include <cstdio>

void print_line(std::string_view line, std::ostream& os) {
  // Counts input bytes before escaping, so 48 control bytes print as 192 characters.
  constexpr std::size_t kShown = 48;
  os << '\'';
  for (char c : line.substr(0, kShown)) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      os << c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      os << escaped;
    }
  }
  os << (line.size() > kShown ? "...'" : "'");
}
