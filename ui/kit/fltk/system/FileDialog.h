#pragma once
// The dialog in which the user picks a file for a path field: the desktop's own file dialog
// where one is available and sized for the editor's scale, FLTK's (scaled) otherwise.
// VIMBORC_FILE_DIALOG=fltk always picks FLTK's.
#include <optional>
#include <string>

namespace kit::fltk {

// Application thread: shows the dialog modally, opened in `folder` with the file `selected`
// (an absolute path, or empty for none) selected, and returns the absolute path of the
// file picked, or nothing when the user cancelled.
std::optional<std::string> PickFile(const char* title, const std::string& folder,
                                    const std::string& selected);
// The same in save mode, with `name` proposed for the new file. The dialog does not ask
// about replacing a file that exists: the caller makes new files only and refuses one.
std::optional<std::string> PickNewFile(const char* title, const std::string& folder,
                                       const std::string& name);

}  // namespace kit::fltk
