#pragma once
// Finding and reading the resource file: the loop that takes each line from the line
// reader, splits it into fields and hands them to the interpreter. Diagnostics go to `err`.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace config {

class Diagnostics;
class FileOps;

// The path of the candidate being opened; afterwards that of the file in use, or of the
// last candidate tried.
extern std::string vimborc_path;

// The file parse_vimborc opened, as an absolute path, taken when it opened (so a later
// change of the working directory does not move it); empty when no candidate opened.
const std::string& file_in_use();

// Names the file to edit instead of the candidates (the editor's FILE argument), and opens
// it once for parse_vimborc to read: a regular file, symbolic links followed, whoever owns
// it, since the user chose it. A file that does not exist yet is noted, and parse_vimborc
// then starts from nothing. When it exists but cannot be read (not a regular file, the open
// or its first read fails), gives why in words, and nothing is noted for reading.
std::optional<std::string> name_resource_file(const std::string& path);
// The named file as an absolute path, taken when it was named; empty when none was.
const std::string& named_file();

// kStopped: the file opened, but a read error ended the reading part-way; what came
// before it was interpreted, what follows it was not read.
enum class ReadResult { kRead, kNoFile, kNoHome, kStopped };

// With a named file, reads that one (kNoFile when it did not exist), whether HOME is set
// or not. Otherwise looks up HOME (reports and returns kNoHome when it is absent, before
// any file is tried), opens ".vimborc" in the working directory when the user or root owns
// it (another user's is named on `err` and passed over), else HOME + "/.vimborc". It
// splits every line that is not empty into fields and hands them to the interpreter, and
// notes in kept_lines (KeptLines.h) each line a save keeps; a read error ends the reading
// with a message naming vimborc_path, and what was read before it stays. The messages are
// collected and written to `err` in large pieces, all of them before this returns. The
// caller ends the process on kNoHome. The candidates' file calls go through `ops`.
ReadResult parse_vimborc(std::ostream& err, FileOps& ops);
// The same with the system's own calls.
ReadResult parse_vimborc(std::ostream& err);
// The same with the messages on standard error (Diagnostics()).
ReadResult parse_vimborc();

// Splits one writable line (no line feed) into its cleaned fields, in place, and
// interprets them, unless the line is absent, empty or only whitespace.
void parse_line_unformatted(char* line, std::ostream& err);
// The same for a line of `size` bytes (line[size] writable), its warnings collected in
// the reading loop's `diagnostics`.
void parse_line_unformatted(char* line, std::size_t size, Diagnostics& diagnostics);

}  // namespace config
