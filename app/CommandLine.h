#pragma once
// The program's arguments: the options, and at most one FILE, the resource file to edit.
// Without FILE the editor reads .vimborc from the current folder, else from the home
// folder. It answers --help and --version itself, before any display or terminal screen is
// opened, and so it turns away wrong arguments.
#include <optional>
#include <string>

struct CommandLine {
  std::optional<int> status;  // set: exit with it at once (the answer has been written)
  std::optional<std::string> file;  // the FILE argument
};

// Prints the usage (-h, --help) or the version (-V, --version) on standard output, with
// status 0. An unknown option, or more than one FILE, is one line on standard error and
// status 2. "--" ends the options: what follows is a FILE even when it starts with "-".
CommandLine ReadCommandLine(int argc, char** argv);

// Names the FILE to the reader, which opens it; a FILE that exists but cannot be read is
// one line on standard error and status 1. Nothing when the editor may go on.
std::optional<int> OpenFileArgument(const std::string& file);
