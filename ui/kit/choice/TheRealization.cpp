// The realisation of a program with real windows: the X window when a display opens, the
// terminal when there is none and the program runs in one; VIMBORC_UI can force either.
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "RealizationChoice.h"
#include "../fltk/Display.h"
#include "../fltk/FltkRealization.h"
#include "../text/TextRealization.h"

namespace kit {
namespace {

std::unique_ptr<Realization> Choose() {
  const char* forced = std::getenv("VIMBORC_UI");
  const bool on_terminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
  const UiChoice choice =
      ChooseUi(forced != nullptr ? std::optional<std::string_view>(forced) : std::nullopt,
               on_terminal, [] { return fltk::ProbeDisplay(); });
  std::unique_ptr<Realization> chosen;
  if (choice.ui == Ui::kText) chosen = std::make_unique<text::TextRealization>();
  if (choice.ui == Ui::kX11) chosen = std::make_unique<fltk::FltkRealization>();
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
