// See CommandLine.h.
#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "Diagnostics.h"

namespace {

constexpr const char kVersion[] = "vimborc-editor " VIMBORC_VERSION "\n";

constexpr const char kUsage[] =
    "Usage: vimborc-editor [--help | --version]\n"
    "\n"
    VIMBORC_SUMMARY ", in a window of three pages, or in the\n"
    "terminal when no X display opens. \"OK\" writes the file, \"Cancel\" quits.\n"
    "\n"
    "Reads ./.vimborc, else $HOME/.vimborc. \"OK\" writes the file read, keeping its\n"
    "previous content as <file>.bak; with no file read, /boot/home/.vimborc when the\n"
    "folder /boot/home exists, else $HOME/.vimborc.\n"
    "\n"
    "Variables:\n"
    "  VIMBORC_OUTPUT       the path \"OK\" writes instead\n"
    "  VIMBORC_UI           text (the terminal) or x11 (the window)\n"
    "  VIMBORC_SCALE        the window's scale, such as 1.5; else GDK_SCALE, Xft.dpi\n"
    "  VIMBORC_FILE_DIALOG  fltk: the toolkit's own file dialog\n"
    "  HOME, DISPLAY, TERM\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "See vimborc-editor(1).\n";

bool Is(const char* argument, const char* short_form, const char* long_form) {
  return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

// Writes `text` on standard output; a failure to write it (a full disk) is status 1, so a
// script that captures the answer does not take a cut one for whole.
int Answer(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "vimborc-editor: cannot write to standard output: %s\n",
               std::strerror(errno));
  return 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (Is(argv[i], "-h", "--help")) return Answer(kUsage);
    if (Is(argv[i], "-V", "--version")) return Answer(kVersion);
  }
  if (argc > 1) {
    // An argument is the user's text: escaped like every diagnostic before it reaches a
    // terminal.
    const std::string more = argc > 2 ? " and " + std::to_string(argc - 2) + " more" : "";
    config::Diagnostics(std::cerr)
        << "vimborc-editor: ignoring \"" << argv[1] << "\"" << more
        << ": the editor takes no file; it reads .vimborc from the current folder, else from"
           " the home folder\n";
  }
  return std::nullopt;
}
