// See CommandLine.h.
#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/read/Diagnostics.h"
#include "config/read/Reader.h"

namespace {

// Ends in its own newline because fputs adds none. VIMBORC_VERSION has to be a string literal for
// the pieces to join at compile time.
constexpr const char kVersion[] = "vimborc-editor " VIMBORC_VERSION "\n";

constexpr const char kUsage[] =
    "Usage: vimborc-editor [--help | --version] [--] [FILE]\n"
    "\n"
    VIMBORC_SUMMARY ", in a window of three pages, or in the\n"
    "terminal when no X display opens. \"OK\" writes the file, \"Cancel\" quits.\n"
    "\n"
    "With FILE, edits FILE: \"OK\" writes it, and creates it when it does not exist yet.\n"
    "Without FILE, reads ./.vimborc, else $HOME/.vimborc. \"OK\" writes the file read,\n"
    "keeping its previous content as <file>.bak; with no file read,\n"
    "/boot/home/.vimborc when the folder /boot/home exists, else $HOME/.vimborc.\n"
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
    "  --             end of the options: FILE may start with \"-\"\n"
    "\n"
    "See vimborc-editor(1).\n";

// Matches whole arguments only: "--hel" and "-hV" match neither form, so the caller refuses them
// as unknown options.
bool Is(const char* argument, const char* short_form, const char* long_form) {
  return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

// Writes `text` on standard output; a failure to write it (a full disk) is status 1, so a
// script that captures the answer does not take a cut one for whole.
int Answer(const char* text) {
  // The flush is part of the check: fputs may only fill the buffer, and a full disk then shows up
  // first when the buffer is written out.
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "vimborc-editor: cannot write to standard output: %s\n",
               std::strerror(errno));
  return 1;
}

// One line on standard error, the user's text in it escaped like every diagnostic before
// it reaches a terminal; returns `status`.
int Refuse(int status, const std::string& what, const std::string& detail) {
  config::Diagnostics() << "vimborc-editor: " << what << detail << "\n";
  return status;
}

}  // namespace

// Goes through the arguments once, left to right; the first help, version or unknown option
// decides the status and ends the reading. Files are only collected on the way and counted after
// the loop, so "a b --help" prints the help with status 0, while "a b" is refused with status 2.
CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  std::vector<std::string> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // Only the first "--" is taken as the marker; with `options` false a second one falls through
    // to the files, so "-- --" names a file "--".
    if (options && std::strcmp(argument, "--") == 0) {
      options = false;
    } else if (options && Is(argument, "-h", "--help")) {
      line.status = Answer(kUsage);
      return line;
    } else if (options && Is(argument, "-V", "--version")) {
      line.status = Answer(kVersion);
      return line;
    } else if (options && argument[0] == '-' && argument[1] != '\0') {
      line.status = Refuse(2, "unknown option \"" + std::string(argument) + "\"",
                           "; see vimborc-editor --help");
      return line;
    } else {
      // Also reached by a lone "-" and by an empty argument, since neither has a character after a
      // leading dash.
      files.emplace_back(argument);
    }
  }
  if (files.size() > 1) {
    line.status = Refuse(2, "more than one file: \"" + files[0] + "\", \"" + files[1] + "\"",
                         files.size() > 2 ? " and more; the editor edits one file"
                                          : "; the editor edits one file");
    return line;
  }
  // `file` stays unset when no argument was given, which differs from an empty FILE argument.
  if (!files.empty()) line.file = files.front();
  return line;
}

std::optional<int> OpenFileArgument(const std::string& file) {
  // A returned problem becomes status 1, apart from the 2 used for wrong arguments.
  if (const std::optional<std::string> problem = config::name_resource_file(file))
    return Refuse(1, "cannot edit \"" + file + "\": ", *problem);
  return std::nullopt;
}
