#include "Reader.h"

#include <cstdlib>
#include <ostream>

#include "Interpreter.h"
#include "LineReader.h"
#include "Splitter.h"

namespace config {

std::string vimborc_path;

namespace {
constexpr const char* kFileName = ".vimborc";
}  // namespace

void parse_line_unformatted(char* line, std::vector<char*>& fields, std::ostream& err) {
  if (split_line(line, fields)) parse_vorsc(static_cast<int>(fields.size()), fields.data(), err);
}

void parse_line_unformatted(char* line, std::ostream& err) {
  std::vector<char*> fields;
  parse_line_unformatted(line, fields, err);
}

bool read_resource_lines(LineReader& reader, std::ostream& err) {
  std::vector<char*> fields;
  LineReader::Status status;
  while ((status = reader.Next()) == LineReader::Status::kLine) {
    // A line whose first byte is zero is as empty as an empty one.
    if (reader.line()[0] != '\0') parse_line_unformatted(reader.line(), fields, err);
  }
  if (status == LineReader::Status::kError) {
    err << "could not read file '" << vimborc_path << "'.\n";
    return false;
  }
  return true;
}

ReadResult parse_vimborc(std::ostream& err) {
  const char* home = std::getenv("HOME");
  if (home == nullptr) {
    err << "could not get environment variable 'HOME'.\n";
    return ReadResult::kNoHome;
  }
  LineReader reader;
  vimborc_path = kFileName;
  if (!reader.Open(vimborc_path.c_str())) {
    err << "could not open file '" << vimborc_path << "', trying home directory.\n";
    vimborc_path = std::string(home) + "/" + kFileName;
    if (!reader.Open(vimborc_path.c_str())) {
      err << "could not open file '" << vimborc_path << "'.\n";
      return ReadResult::kNoFile;
    }
  }
  err << "# using rc file '" << vimborc_path << "'.\n";
  return read_resource_lines(reader, err) ? ReadResult::kRead : ReadResult::kStopped;
}

}  // namespace config
