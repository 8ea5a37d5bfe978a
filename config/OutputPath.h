#pragma once
// Where "OK" writes the resource file.
#include <string>

namespace config {

// The path "OK" writes: $VIMBORC_OUTPUT when set and not empty; else "/boot/home/.vimborc"
// when the folder /boot/home exists; else ".vimborc" in $HOME, the home folder on Linux.
std::string output_path();
// The same choice from its inputs (each variable absent as nullptr).
std::string choose_output_path(const char* output, bool boot_home_exists, const char* home);

}  // namespace config
