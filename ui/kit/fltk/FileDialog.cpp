#include "FileDialog.h"

#include <cstdlib>
#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

namespace kit::fltk {
namespace {

bool WantsOwnDialog() {
  const char* choice = std::getenv("VIMBORC_FILE_DIALOG");
  return choice != nullptr && std::strcmp(choice, "fltk") == 0;
}

}  // namespace

std::optional<std::string> PickFile(const char* title, const std::string& folder) {
  if (WantsOwnDialog()) Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_Native_File_Chooser dialog(Fl_Native_File_Chooser::BROWSE_FILE);
  dialog.title(title);
  dialog.directory(folder.c_str());
  if (dialog.show() != 0) return std::nullopt;
  const char* picked = dialog.filename();
  if (picked == nullptr || picked[0] == '\0') return std::nullopt;
  return std::string(picked);
}

}  // namespace kit::fltk
