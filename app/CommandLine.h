#pragma once
// The program's arguments. The editor takes no file: it reads .vimborc from the current
// folder, else from the home folder. It answers --help and --version itself, before any
// display or terminal screen is opened.
#include <optional>

// Prints the usage (-h, --help) or the version (-V, --version) on standard output and
// returns the exit status; for any other arguments writes one line on standard error
// saying they are ignored, and returns nothing: the editor then starts as usual.
std::optional<int> AnswerCommandLine(int argc, char** argv);
