#pragma once
// Which realisation a program with real windows uses, decided once at start from the
// environment: VIMBORC_UI, whether an X display can be opened, and whether standard input
// and output are terminals.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class Ui { kX11, kText, kRefused };

struct UiChoice {
  Ui ui = Ui::kX11;
  // One line for standard error (without the program's name), or empty.
  std::string message;
};

// `forced` is VIMBORC_UI when set. `display_opens` is asked only when the answer depends on
// it (it may open a connection). Without a display and without a terminal the X window is
// chosen, so that it reports the missing display as it always has.
UiChoice ChooseUi(std::optional<std::string_view> forced, bool on_terminal,
                  const std::function<bool()>& display_opens);

}  // namespace kit
