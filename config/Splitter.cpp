#include "Splitter.h"

#include <array>

namespace config {

namespace {

enum CharClass : unsigned char { kPlain, kSpace, kSpecial };

// How the splitter treats each byte: whitespace of the C locale, bytes that end or change a
// field (the zero byte, '"', ':' and ','), and plain bytes that are copied as they are.
constexpr std::array<CharClass, 256> kClass = [] {
  std::array<CharClass, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = kSpace;
  for (unsigned char c : {'\0', '"', ':', ','}) table[c] = kSpecial;
  return table;
}();

CharClass class_of(char c) { return kClass[static_cast<unsigned char>(c)]; }

// True when the line holds nothing but whitespace.
bool is_blank(const char* line) {
  while (class_of(*line) == kSpace) ++line;
  return *line == '\0';
}

// Moves the run of plain bytes at `in` to `out`, or just passes it while nothing has been
// dropped yet; this is where most of a line goes. Works on local copies of the two
// positions, which the byte stores could otherwise alias.
void copy_plain(char*& in, char*& out) {
  char* from = in;
  char* to = out;
  if (from == to) {
    while (class_of(*from) == kPlain) ++from;
    to = from;
  } else {
    while (class_of(*from) == kPlain) *to++ = *from++;
  }
  in = from;
  out = to;
}

// Adds the field starting at `field`, which runs up to the next `separator` or the end of
// the line, and cleans it in the same pass: '"' toggles the quote state (which carries on
// into the next field) and is dropped, whitespace is dropped outside quotes. The cleaned
// text is never longer than the raw one and is written over it; what is dropped before the
// first kept byte moves the field's start instead, so "key: value" needs no copying.
// Returns the text after the separator, or nullptr at the end of the line.
char* take_field(char* field, char separator, bool& quoted, std::vector<char*>& fields) {
  char* out = field;
  char* in = field;
  for (;; ++in) {
    copy_plain(in, out);
    if (*in == '\0' || *in == separator) break;
    const bool kept = *in != '"' && (quoted || class_of(*in) != kSpace);
    if (*in == '"') quoted = !quoted;
    if (kept) {
      *out++ = *in;
    } else if (out == field) {
      field = out = in + 1;
    }
  }
  const bool at_end = *in == '\0';
  *out = '\0';
  fields.push_back(field);
  return at_end ? nullptr : in + 1;
}

}  // namespace

bool is_c_space(char c) { return class_of(c) == kSpace; }

// The directive name runs up to the first ':' after any leading ones; the later fields are
// separated by runs of ','. Quotes do not protect a separator.
bool split_line(char* line, std::vector<char*>& fields) {
  fields.clear();
  if (line == nullptr || is_blank(line)) return false;
  bool quoted = false;
  while (*line == ':') ++line;
  if (*line == '\0') return true;
  char* rest = take_field(line, ':', quoted, fields);
  while (rest != nullptr) {
    while (*rest == ',') ++rest;
    if (*rest == '\0') break;
    rest = take_field(rest, ',', quoted, fields);
  }
  return true;
}

}  // namespace config
