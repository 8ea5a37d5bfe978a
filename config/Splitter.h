#pragma once
// Splitting one line of the resource file into cleaned fields, apart from interpreting them.
#include <vector>

namespace config {

// True for the six whitespace characters of the C locale, whatever locale is in effect.
bool is_c_space(char c);

// Splits `line` in place: the directive name up to the first ':' (leading ':' skipped),
// then the fields between runs of ','. Each field loses its '"' characters and the
// whitespace outside quotes. Returns false, leaving `fields` empty, for a blank line;
// otherwise `fields` holds pointers into `line`, possibly none (a line of only ':').
bool split_line(char* line, std::vector<char*>& fields);

}  // namespace config
