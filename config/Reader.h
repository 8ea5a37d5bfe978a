#pragma once
// Finding and reading the resource file, splitting its lines into fields and interpreting
// the directives into the settings. Diagnostics go to `err`.
#include <iosfwd>
#include <string>

namespace config {

// The path of the candidate being opened; afterwards that of the file in use, or of the
// last candidate tried.
extern std::string vimborc_path;

enum class ReadResult { kRead, kNoFile, kNoHome };

// Looks up HOME (reports and returns kNoHome when it is absent, before any file is tried),
// opens ".vimborc" in the working directory, else HOME + "/.vimborc", and hands every
// non-empty line to parse_line_unformatted. The caller ends the process on kNoHome.
ReadResult parse_vimborc(std::ostream& err);

// Splits one writable line (no line feed) into its cleaned fields, in place, and calls
// parse_vorsc once, unless the line is absent, empty or only whitespace.
void parse_line_unformatted(char* line, std::ostream& err);

// Interprets one directive: fields[0] is its name. Stores copies of what it keeps.
void parse_vorsc(int count, char** fields, std::ostream& err);

}  // namespace config
