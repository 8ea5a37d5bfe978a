// Reader.h: finding the resource file and the reading loop.
#include "config/read/Reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include "config/read/AbsolutePath.h"
#include "config/read/Candidate.h"
#include "config/read/Diagnostics.h"
#include "config/files/FileOps.h"
#include "config/read/Interpreter.h"
#include "config/read/KeepRule.h"
#include "config/read/KeptLines.h"
#include "config/read/LineReader.h"
#include "config/read/Splitter.h"

namespace config {

std::string vimborc_path;

namespace {
std::string opened_file;
// The system's own file calls, for the named file's reader and for parse_vimborc without
// calls of its own; they hold no state.
FileOps system_ops;
// The file named on the command line, as an absolute path, and its reader, opened by
// name_resource_file while it exists; read by parse_vimborc.
std::string named_path;
std::unique_ptr<LineReader> named_reader;
}  // namespace

const std::string& file_in_use() { return opened_file; }

const std::string& named_file() { return named_path; }

std::optional<std::string> name_resource_file(const std::string& path) {
  named_reader.reset();
  named_path = path.empty() ? "" : absolute_path(path);
  if (path.empty()) return std::nullopt;
  vimborc_path = path;
  int fd = -1;
  int error = 0;
  switch (open_named(system_ops, path.c_str(), fd, error)) {
    case Named::kMissing:
      return std::nullopt;
    case Named::kNotRegular:
      return std::string(error == EISDIR ? "it is a folder" : "it is not a regular file");
    case Named::kFailed:
      return std::string(std::strerror(error));
    case Named::kOpened:
      break;
  }
  auto reader = std::make_unique<LineReader>(system_ops);
  if (!reader->Open(fd)) return std::string("its first bytes cannot be read");
  named_reader = std::move(reader);
  return std::nullopt;
}

void parse_line_unformatted(char* line, std::size_t size, Diagnostics& diagnostics) {
  Fields fields;
  if (split_line(line, size, fields)) interpret(fields, diagnostics);
}

void parse_line_unformatted(char* line, std::ostream& err) {
  Diagnostics diagnostics(err);
  parse_line_unformatted(line, line == nullptr ? 0 : std::strlen(line), diagnostics);
}

namespace {

// Splits and interprets the reader's line in its buffer; true when a save keeps the line.
// Whether it is one of the layout's own comment lines is judged before the splitter cleans
// it; those, like every comment, set nothing.
bool read_line(LineReader& reader, Diagnostics& diagnostics) {
  // A line whose first byte is zero is as empty as an empty one.
  if (reader.line()[0] == '\0' || is_layout_comment(reader.line())) return false;
  Fields fields;
  const bool split = split_line(reader.line(), reader.line_size(), fields);
  if (split) interpret(fields, diagnostics);
  return keeps_split_line(split, fields);
}

// The reading loop; the lines a save keeps are noted in kept_lines, by their place in the
// file.
bool read_lines(LineReader& reader, Diagnostics& diagnostics) {
  LineReader::Status status;
  while ((status = reader.Next()) == LineReader::Status::kLine) {
    if (read_line(reader, diagnostics)) {
      kept_lines.Keep(reader.line_offset(), reader.line_length(), reader.line_fed());
    }
  }
  if (status == LineReader::Status::kError) {
    diagnostics << "could not read file '" << vimborc_path << "'.\n";
    return false;
  }
  return true;
}

// Opens ".vimborc" in the working folder, which may be one other users write (such as
// /tmp): a file there that another user owns is not read, so that nobody can hand this
// user settings that "OK" then writes into the user's own file. Says why when it is not
// opened.
bool open_working_folder_file(FileOps& ops, LineReader& reader, Diagnostics& diagnostics) {
  int fd = -1;
  switch (open_candidate(ops, vimborc_path.c_str(), true, fd)) {
    case Candidate::kOpened:
      if (reader.Open(fd)) return true;
      break;
    case Candidate::kForeign:
      diagnostics << "not reading file '" << vimborc_path
                  << "', which another user owns, trying home directory.\n";
      return false;
    case Candidate::kNotOpened:
      break;
  }
  diagnostics << "could not open file '" << vimborc_path << "', trying home directory.\n";
  return false;
}

}  // namespace

namespace {

// The named file, opened already, or noted missing: "OK" creates it.
ReadResult read_named_file(Diagnostics& diagnostics) {
  vimborc_path = named_path;
  if (named_reader == nullptr) {
    diagnostics << "no file '" << named_path << "' yet: \"OK\" creates it.\n";
    return ReadResult::kNoFile;
  }
  const std::unique_ptr<LineReader> reader = std::move(named_reader);  // read once
  opened_file = named_path;
  kept_lines.Reset(opened_file, reader->identity());
  diagnostics << "# using rc file '" << named_path << "'.\n";
  return read_lines(*reader, diagnostics) ? ReadResult::kRead : ReadResult::kStopped;
}

ReadResult parse_vimborc(Diagnostics& diagnostics, FileOps& ops) {
  static constexpr const char* kFileName = ".vimborc";
  opened_file.clear();
  kept_lines.Reset();
  if (!named_path.empty()) return read_named_file(diagnostics);
  const char* home = std::getenv("HOME");
  if (home == nullptr) {
    diagnostics << "could not get environment variable 'HOME'.\n";
    return ReadResult::kNoHome;
  }
  LineReader reader(ops);
  vimborc_path = kFileName;
  if (!open_working_folder_file(ops, reader, diagnostics)) {
    vimborc_path = std::string(home) + "/" + kFileName;
    if (!reader.Open(vimborc_path.c_str())) {
      diagnostics << "could not open file '" << vimborc_path << "'.\n";
      return ReadResult::kNoFile;
    }
  }
  opened_file = absolute_path(vimborc_path);
  kept_lines.Reset(opened_file, reader.identity());
  diagnostics << "# using rc file '" << vimborc_path << "'.\n";
  return read_lines(reader, diagnostics) ? ReadResult::kRead : ReadResult::kStopped;
}

}  // namespace

ReadResult parse_vimborc(std::ostream& err, FileOps& ops) {
  Diagnostics diagnostics(err);
  return parse_vimborc(diagnostics, ops);
}

ReadResult parse_vimborc(std::ostream& err) { return parse_vimborc(err, system_ops); }

ReadResult parse_vimborc() {
  Diagnostics diagnostics;
  return parse_vimborc(diagnostics, system_ops);
}

}  // namespace config
