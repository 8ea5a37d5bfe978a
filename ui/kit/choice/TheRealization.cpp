// The realisation of a program with real windows: the X window when a display opens, the
// terminal when there is none and the program runs in one; VIMBORC_UI can force either.
// The X window and the terminal live in modules of their own, each opened only when it is
// tried, so that text mode maps none of the window's libraries and the window none of the
// terminal's.
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/kit/Modules.h"
#include "ui/kit/Realization.h"
#include "ui/kit/choice/RealizationChoice.h"
#include "ui/kit/fltk/WindowModule.h"
#include "ui/kit/text/TextModule.h"

namespace kit {
namespace {

// The window module, opened at the first call; null (after one line on standard error)
// when it cannot be.
const fltk::WindowModule* Window(bool on_terminal) {
  static const auto* window = static_cast<const fltk::WindowModule*>(
      ModuleEntry("vimborc-editor-window.so", "kit_window_module", true, "the window",
                  on_terminal ? "the editor goes on in the terminal" : "there is nothing to show"));
  return window;
}

// The terminal's module, opened at the first call; null (after one line on standard error)
// when it cannot be.
const text::TextModule* Terminal() {
  static const auto* terminal = static_cast<const text::TextModule*>(ModuleEntry(
      "vimborc-editor-text.so", "kit_text_module", false, "text mode", "there is nothing to show"));
  return terminal;
}

// Without DISPLAY no display can open, and the module is not needed to know it.
bool DisplayOpens(bool on_terminal) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  const fltk::WindowModule* window = Window(on_terminal);
  return window != nullptr && window->probe_display();
}

std::unique_ptr<Realization> Choose() {
  const char* forced = std::getenv("VIMBORC_UI");
  const bool on_terminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
  const UiChoice choice =
      ChooseUi(forced != nullptr ? std::optional<std::string_view>(forced) : std::nullopt,
               on_terminal, [on_terminal] { return DisplayOpens(on_terminal); });
  std::unique_ptr<Realization> chosen;
  if (choice.ui == Ui::kX11) {
    if (const fltk::WindowModule* window = Window(on_terminal))
      chosen.reset(window->realization());
  }
  // The terminal when chosen, or when the window is chosen but its module cannot be opened.
  if (choice.ui == Ui::kText || (choice.ui == Ui::kX11 && chosen == nullptr && on_terminal)) {
    if (const text::TextModule* terminal = Terminal()) chosen.reset(terminal->realization());
  }
  // Printed once the terminal collects diagnostics, so that it stays readable.
  if (!choice.message.empty())
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, choice.message.c_str());
  if (chosen == nullptr) std::exit(1);
  return chosen;
}

}  // namespace

Realization& TheRealization() {
  static const std::unique_ptr<Realization> chosen = Choose();
  return *chosen;
}

}  // namespace kit

// Referred to by the link options of kit_chosen, so that programs always pull this in.
extern "C" {
int kit_chosen_anchor = 0;
}
