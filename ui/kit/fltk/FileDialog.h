#pragma once
// The dialog in which the user picks a file for a path field: the desktop's own file dialog
// where one is available and sized for the editor's scale, FLTK's (scaled) otherwise.
// VIMBORC_FILE_DIALOG=fltk always picks FLTK's.
#include <optional>
#include <string>

namespace kit::fltk {

// Application thread: shows the dialog modally, opened in `folder`, and returns the
// absolute path of the file picked, or nothing when the user cancelled.
std::optional<std::string> PickFile(const char* title, const std::string& folder);

}  // namespace kit::fltk
