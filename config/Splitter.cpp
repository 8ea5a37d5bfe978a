#include "Splitter.h"

#include <cstring>
#include <ostream>

#include "Reader.h"

namespace config {

namespace {

// True when the line holds nothing but whitespace.
bool is_blank(const char* line) {
  while (is_c_space(*line)) ++line;
  return *line == '\0';
}

// Drops '"' characters, and whitespace while outside quotes, moving the rest forward.
// The quote state carries over from one field to the next.
void clean_field(char* field, bool& quoted) {
  char* out = field;
  for (const char* in = field; *in != '\0'; ++in) {
    if (*in == '"') {
      quoted = !quoted;
    } else if (quoted || !is_c_space(*in)) {
      *out++ = *in;
    }
  }
  *out = '\0';
}

// Ends the field starting at `field` at the first of `separators`; returns where the
// text after it begins, or nullptr when the field runs to the end of the line.
char* cut_field(char* field, const char* separators) {
  char* end = field + std::strcspn(field, separators);
  if (*end == '\0') return nullptr;
  *end = '\0';
  return end + 1;
}

// Adds the field at `field`, cut at `separators`, and returns the text after it.
char* take_field(char* field, const char* separators, bool& quoted, std::vector<char*>& fields) {
  char* rest = cut_field(field, separators);
  clean_field(field, quoted);
  fields.push_back(field);
  return rest;
}

}  // namespace

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool split_line(char* line, std::vector<char*>& fields) {
  fields.clear();
  if (line == nullptr || is_blank(line)) return false;
  bool quoted = false;
  char* rest = line + std::strspn(line, ":");
  if (*rest == '\0') return true;
  rest = take_field(rest, ":", quoted, fields);
  while (rest != nullptr) {
    rest += std::strspn(rest, ",");
    if (*rest == '\0') break;
    rest = take_field(rest, ",", quoted, fields);
  }
  return true;
}

void parse_line_unformatted(char* line, std::ostream& err) {
  // One list per thread, reused, so splitting allocates only when a line has more fields
  // than any line before it.
  thread_local std::vector<char*> fields;
  if (split_line(line, fields)) {
    parse_vorsc(static_cast<int>(fields.size()), fields.data(), err);
  }
}

}  // namespace config
