#include "FileDialog.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>

#include "Display.h"
#include "FltkRealization.h"
#include "ScaleTree.h"

namespace kit::fltk {
namespace {

bool WantsOwnDialog() {
  const char* choice = std::getenv("VIMBORC_FILE_DIALOG");
  return choice != nullptr && std::strcmp(choice, "fltk") == 0;
}

// The desktop's dialog sizes itself by the X resource Xft.dpi and by nothing else: where
// the editor's scale comes from elsewhere, FLTK's own dialog, scaled, matches the window.
bool DesktopDialogFitsTheScale() { return DesktopScale() == ScaleOfResources(); }

std::optional<std::string> PickWithDesktopDialog(const char* title, const std::string& folder) {
  Fl_Native_File_Chooser dialog(Fl_Native_File_Chooser::BROWSE_FILE);
  dialog.title(title);
  dialog.directory(folder.c_str());
  if (dialog.show() != 0) return std::nullopt;
  const char* picked = dialog.filename();
  if (picked == nullptr || picked[0] == '\0') return std::nullopt;
  return std::string(picked);
}

// FLTK's dialog is built at scale 1; its window is reached through a widget put into it
// for a moment, and scaled before it is shown.
std::optional<std::string> PickWithOwnDialog(const char* title, const std::string& folder) {
  Fl_Group* const outer = Fl_Group::current();
  Fl_File_Chooser dialog(folder.c_str(), nullptr, Fl_File_Chooser::SINGLE, title);
  Fl_Group::current(nullptr);
  const auto probe = std::make_unique<Fl_Box>(0, 0, 0, 0);
  Fl_Group::current(outer);
  dialog.add_extra(probe.get());
  Fl_Window* window = probe->window();
  dialog.add_extra(nullptr);
  if (window != nullptr) ScaleTree(*window, DesktopScale());
  dialog.show();
  while (dialog.shown()) Fl::wait();
  const char* picked = dialog.count() > 0 ? dialog.value() : nullptr;
  if (picked == nullptr || picked[0] == '\0') return std::nullopt;
  return std::string(picked);
}

}  // namespace

std::optional<std::string> PickFile(const char* title, const std::string& folder) {
  if (WantsOwnDialog() || !DesktopDialogFitsTheScale()) return PickWithOwnDialog(title, folder);
  return PickWithDesktopDialog(title, folder);
}

}  // namespace kit::fltk
