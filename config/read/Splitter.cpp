// Splitter.h: a line's fields, cleaned and packed in place.
#include "config/read/Splitter.h"

#include <cstring>

namespace config {

namespace {

// Copies the raw field from `in` up to `separator` or `end` to `out`, cleaned: '"' toggles
// `quoted` and is dropped, whitespace is dropped outside quotes. Adds the field, with its
// terminator, and gives where the text after the separator starts (or `end`). The cleaned
// text is never longer than the raw one and the terminator takes the separator's place at
// most, so every byte is read before anything is written over it.
const char* clean_field(const char* in, const char* end, char separator, char*& out,
                        bool& quoted, Fields& fields) {
  char* const field = out;
  for (; in != end && *in != separator; ++in) {
    if (*in == '"') {
      quoted = !quoted;
    } else if (quoted || !is_c_space(*in)) {
      *out++ = *in;
    }
  }
  fields.Add({field, static_cast<std::size_t>(out - field)});
  *out++ = '\0';
  return in == end ? end : in + 1;
}

// True when the text holds only whitespace (or nothing).
bool is_blank(const char* text, const char* end) {
  for (; text != end; ++text) {
    if (!is_c_space(*text)) return false;
  }
  return true;
}

}  // namespace

// Beyond the numbered fields, walks from the last of them.
std::string_view Fields::operator[](std::size_t index) const {
  if (index >= count_) return {};
  if (index < kNumbered) return numbered_[index];
  Iterator field(numbered_[kNumbered - 1], count_ - (kNumbered - 1));
  for (index -= kNumbered - 1; index > 0; --index) ++field;
  return *field;
}

// '\t', '\n', '\v', '\f' and '\r' are consecutive, so one comparison finds them.
bool is_c_space(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// The name runs up to the first ':' after any leading ones; the later fields are separated
// by runs of ','. Quotes do not protect a separator, and the quote state carries on from
// one field into the next.
bool split_line(char* line, std::size_t size, Fields& fields) {
  fields = {};
  if (line == nullptr) return false;
  const char* const end = line + ::strnlen(line, size);
  if (is_blank(line, end)) return false;
  const char* in = line;
  while (in != end && *in == ':') ++in;
  if (in == end) return true;
  char* out = line;
  bool quoted = false;
  in = clean_field(in, end, ':', out, quoted, fields);
  for (;;) {
    while (in != end && *in == ',') ++in;
    if (in == end) return true;
    in = clean_field(in, end, ',', out, quoted, fields);
  }
}

}  // namespace config
