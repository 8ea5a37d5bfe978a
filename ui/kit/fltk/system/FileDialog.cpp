#include "ui/kit/fltk/system/FileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "ui/kit/fltk/system/Display.h"
#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/scale/ScaleTree.h"
#include "ui/kit/fltk/system/XErrors.h"

// Xlib's hooks for extensions (XESetWireToEvent), whose header also defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

// The hook below makes up for what FLTK 1.3 does with a window's events while the
// desktop's dialog is shown (it drops them); another series may do otherwise.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3,
              "the close requests kept over the desktop's dialog follow FLTK 1.3: check them");

namespace kit::fltk {
namespace {

// FLTK's text size at scale 1, for which its dialog is laid out.
constexpr Fl_Fontsize kFltkNormalSize = 14;

bool WantsOwnDialog() {
  const char* choice = std::getenv("VIMBORC_FILE_DIALOG");
  return choice != nullptr && std::strcmp(choice, "fltk") == 0;
}

// The desktop's dialog sizes itself by the X resource Xft.dpi and by nothing else: where
// the editor's scale comes from elsewhere, FLTK's own dialog, scaled, matches the window.
bool DesktopDialogFitsTheScale() { return DesktopScale() == ScaleOfResources(); }

// Close requests to the layer's windows while the desktop's dialog is shown. FLTK reads
// its windows' events meanwhile and drops all but the drawing ones, before anything of ours
// could see them; so they are noted as Xlib reads them off the wire, and those that FLTK
// did not hand on are carried out once the dialog is closed, as after an alert. (Over
// FLTK's own dialog, which is modal, the realisation holds such a request itself.)
class CloseRequestsKept {
 public:
  CloseRequestsKept() {
    protocols_ = XInternAtom(fl_display, "WM_PROTOCOLS", False);
    delete_window_ = XInternAtom(fl_display, "WM_DELETE_WINDOW", False);
    previous_ = XESetWireToEvent(fl_display, ClientMessage, Read);
    Fl::add_system_handler(Handled, nullptr);
  }
  ~CloseRequestsKept() {
    XESetWireToEvent(fl_display, ClientMessage, previous_);
    Fl::remove_system_handler(Handled);
    for (::Window dropped : read_)
      if (auto* window = dynamic_cast<KitWindow*>(fl_find(dropped))) window->RequestClose();
    read_.clear();
  }
  CloseRequestsKept(const CloseRequestsKept&) = delete;
  CloseRequestsKept& operator=(const CloseRequestsKept&) = delete;

 private:
  static bool IsCloseRequest(const XEvent& event) {
    return event.type == ClientMessage && event.xclient.message_type == protocols_ &&
           event.xclient.format == 32 &&
           static_cast<Atom>(event.xclient.data.l[0]) == delete_window_;
  }
  // Xlib has the display locked here: only the window is noted.
  static Bool Read(Display* display, XEvent* event, xEvent* wire) {
    const Bool converted = previous_(display, event, wire);
    if (converted && IsCloseRequest(*event)) read_.push_back(event->xclient.window);
    return converted;
  }
  // FLTK goes on to dispatch the event: it is no longer dropped.
  static int Handled(void* event, void*) {
    const auto& x_event = *static_cast<const XEvent*>(event);
    if (!IsCloseRequest(x_event)) return 0;
    const auto found = std::find(read_.begin(), read_.end(), x_event.xclient.window);
    if (found != read_.end()) read_.erase(found);
    return 0;
  }

  using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
  static inline WireToEvent previous_ = nullptr;
  static inline Atom protocols_ = None;
  static inline Atom delete_window_ = None;
  static inline std::vector<::Window> read_;
};

// The desktop's toolkit installs X error handlers of its own when its first dialog opens,
// and they end the program at any X error, which would lose the user's edits. Its dialog
// needs them while it is shown (its error traps work through them); once it is closed the
// layer's are put back, and the toolkit's kept for its next dialog.
class ToolkitErrorHandlers {
 public:
  ToolkitErrorHandlers() {
    if (error_ != nullptr) XSetErrorHandler(error_);
    if (io_error_ != nullptr) XSetIOErrorHandler(io_error_);
  }
  ~ToolkitErrorHandlers() {
    error_ = XSetErrorHandler(nullptr);
    io_error_ = XSetIOErrorHandler(nullptr);
    InstallXErrorHandlers();
  }
  ToolkitErrorHandlers(const ToolkitErrorHandlers&) = delete;
  ToolkitErrorHandlers& operator=(const ToolkitErrorHandlers&) = delete;

 private:
  static inline XErrorHandler error_ = nullptr;
  static inline XIOErrorHandler io_error_ = nullptr;
};

// What the dialog asks for: an existing file, or (with a name proposed) a new one.
struct Question {
  const char* title;
  const std::string& folder;
  const std::string& new_name;  // empty: an existing file
  const std::string& selected;  // the existing file to select at first, or empty
};

std::optional<std::string> PickWithDesktopDialog(const Question& question) {
  const bool saving = !question.new_name.empty();
  Fl_Native_File_Chooser dialog(saving ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                       : Fl_Native_File_Chooser::BROWSE_FILE);
  dialog.title(question.title);
  dialog.directory(question.folder.c_str());
  if (saving) dialog.preset_file(question.new_name.c_str());
  if (!saving && !question.selected.empty()) dialog.preset_file(question.selected.c_str());
  int shown = -1;
  {
    CloseRequestsKept kept;
    ToolkitErrorHandlers handlers;
    shown = dialog.show();
  }
  if (shown != 0) return std::nullopt;
  const char* picked = dialog.filename();
  if (picked == nullptr || picked[0] == '\0') return std::nullopt;
  return std::string(picked);
}

// FLTK's dialog is built at scale 1; its window is reached through a widget put into it
// for a moment, and scaled before it is shown.
std::optional<std::string> PickWithOwnDialog(const Question& question) {
  const bool saving = !question.new_name.empty();
  Fl_Group* const outer = Fl_Group::current();
  // Its widgets take their text size from FLTK's normal size, which the realisation
  // scales; the dialog is laid out for FLTK's own.
  const Fl_Fontsize scaled_normal = FL_NORMAL_SIZE;
  FL_NORMAL_SIZE = kFltkNormalSize;
  Fl_File_Chooser dialog(question.folder.c_str(), nullptr,
                         saving ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE,
                         question.title);
  FL_NORMAL_SIZE = scaled_normal;
  // A whole path: a bare name would be taken from the working directory.
  if (saving) dialog.value((question.folder + "/" + question.new_name).c_str());
  if (!saving && !question.selected.empty()) dialog.value(question.selected.c_str());
  Fl_Group::current(nullptr);
  const auto probe = std::make_unique<Fl_Box>(0, 0, 0, 0);
  Fl_Group::current(outer);
  dialog.add_extra(probe.get());
  Fl_Window* window = probe->window();
  dialog.add_extra(nullptr);
  if (window != nullptr) {
    ScaleTree(*window, DesktopScale());
    // The size hints FLTK's dialog set for itself are those of scale 1: the scaled size is
    // the smallest, and the user may make it larger.
    window->size_range(window->w(), window->h(), 0, 0);
  }
  dialog.show();
  while (dialog.shown()) Fl::wait();
  const char* picked = dialog.count() > 0 ? dialog.value() : nullptr;
  if (picked == nullptr || picked[0] == '\0') return std::nullopt;
  return std::string(picked);
}

std::optional<std::string> Pick(const Question& question) {
  if (WantsOwnDialog() || !DesktopDialogFitsTheScale()) return PickWithOwnDialog(question);
  return PickWithDesktopDialog(question);
}

}  // namespace

std::optional<std::string> PickFile(const char* title, const std::string& folder,
                                    const std::string& selected) {
  return Pick({title, folder, {}, selected});
}

std::optional<std::string> PickNewFile(const char* title, const std::string& folder,
                                       const std::string& name) {
  return Pick({title, folder, name, {}});
}

}  // namespace kit::fltk
