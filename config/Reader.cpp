// Reader.h: finding the resource file and the reading loop.
#include "Reader.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "Diagnostics.h"
#include "Interpreter.h"
#include "LineReader.h"
#include "Splitter.h"

namespace config {

// Tries the resource file in the working folder, then under HOME, and passes each line of the one
// that opens through split_line to interpret. Messages take the file's name from this global, so
// it is set before each attempt to open and still names the file while read_lines runs.
std::string vimborc_path;

void parse_line_unformatted(char* line, std::size_t size, Diagnostics& diagnostics) {
  Fields fields;
  if (split_line(line, size, fields)) interpret(fields, diagnostics);
}

void parse_line_unformatted(char* line, std::ostream& err) {
  Diagnostics diagnostics(err);
  // strlen must not be given null, so an absent line counts as size 0. The size here ends at the
  // first zero byte, while read_lines passes the reader's own count.
  parse_line_unformatted(line, line == nullptr ? 0 : std::strlen(line), diagnostics);
}

namespace {

// The reading loop: each line is split and interpreted in the reader's buffer.
bool read_lines(LineReader& reader, Diagnostics& diagnostics) {
  LineReader::Status status;
  while ((status = reader.Next()) == LineReader::Status::kLine) {
    // A line whose first byte is zero is as empty as an empty one.
    if (reader.line()[0] != '\0') {
      parse_line_unformatted(reader.line(), reader.line_size(), diagnostics);
    }
  }
  // Lines before the failure have already been interpreted, so their effects remain.
  if (status == LineReader::Status::kError) {
    diagnostics << "could not read file '" << vimborc_path << "'.\n";
    return false;
  }
  return true;
}

}  // namespace

// Leaves vimborc_path alone, so a read error names whatever path it last held.
bool read_resource_lines(LineReader& reader, std::ostream& err) {
  Diagnostics diagnostics(err);
  return read_lines(reader, diagnostics);
}

ReadResult parse_vimborc(std::ostream& err) {
  static constexpr const char* kFileName = ".vimborc";
  Diagnostics diagnostics(err);
  const char* home = std::getenv("HOME");
  if (home == nullptr) {
    diagnostics << "could not get environment variable 'HOME'.\n";
    return ReadResult::kNoHome;
  }
  LineReader reader;
  vimborc_path = kFileName;
  if (!reader.Open(vimborc_path.c_str())) {
    diagnostics << "could not open file '" << vimborc_path << "', trying home directory.\n";
    // An empty HOME still counts as set and gives "/.vimborc".
    vimborc_path = std::string(home) + "/" + kFileName;
    if (!reader.Open(vimborc_path.c_str())) {
      diagnostics << "could not open file '" << vimborc_path << "'.\n";
      return ReadResult::kNoFile;
    }
  }
  diagnostics << "# using rc file '" << vimborc_path << "'.\n";
  return read_lines(reader, diagnostics) ? ReadResult::kRead : ReadResult::kStopped;
}

}  // namespace config
