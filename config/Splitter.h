#pragma once
// Splitting one line of the resource file into cleaned fields, apart from interpreting them.
#include <cstddef>
#include <string_view>
#include <vector>

namespace config {

// The fields of one line, in line order, each a piece of the line itself.
using FieldList = std::vector<std::string_view>;

// True for the six whitespace characters of the C locale, whatever locale is in effect.
bool is_c_space(char c);

// Splits the line of `size` bytes at `line` in place: its text ends at the first zero byte,
// and line[size] must be writable. `readable` may tell that more bytes after the line can
// be read (not written), which lets the splitter classify them in place. The directive name runs up to the first ':' (leading ':'
// skipped), then come the fields between runs of ','. Each field loses its '"' characters
// and the whitespace outside quotes, and is written over the raw text, followed by a zero
// byte. Returns false, leaving `fields` empty, for a blank line; otherwise `fields` holds
// the cleaned fields, possibly none (a line of only ':').
bool split_line(char* line, std::size_t size, FieldList& fields, std::size_t readable = 0);

// The ways the splitter can classify a line's bytes: through the byte table, sixteen bytes
// at a time, or thirty-two at a time. Every form gives every line the same fields.
enum class ScanForm { kTable, kNarrow, kWide };

// The form split_line uses on this processor, chosen once when the program starts.
ScanForm chosen_scan_form();
// The forms this processor can run, the table form first.
std::vector<ScanForm> available_scan_forms();
// split_line through the given form, which must be available, so that each form can be
// checked against the others on a processor that would choose only one of them.
bool split_line_with(ScanForm form, char* line, std::size_t size, FieldList& fields,
                     std::size_t readable = 0);

}  // namespace config
