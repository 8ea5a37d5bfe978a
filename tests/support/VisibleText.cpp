/*
 * Builds the quoted form byte by byte, escaping quotes and backslashes so that the result stays
 * unambiguous.
 */
#include "VisibleText.h"

#include <cstdio>

std::string visible_text(std::string_view text) {
  std::string shown = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      shown += '\\';
      shown += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      // Four characters and the NUL: a tab gives \x09.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    }
  }
  return shown + "'";
}
