#pragma once
// Where "OK" writes the resource file.
#include <string>

namespace config {

// The path "OK" writes: $VIMBORC_OUTPUT when set and not empty; else the file named on the
// command line (named_file), read or not; else the file read at start (file_in_use), so the user's changes go where the emulator started from the same
// folder reads them; else "/boot/home/.vimborc" when the folder /boot/home exists; else
// ".vimborc" in $HOME, the home folder on Linux.
std::string output_path();
// The same choice from its inputs (each variable absent as nullptr; `file_read` empty when
// no file was read).
std::string choose_output_path(const char* output, const std::string& file_read,
                               bool boot_home_exists, const char* home);

}  // namespace config
