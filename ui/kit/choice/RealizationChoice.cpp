// RealizationChoice.h: the rule that picks the realisation.
#include "ui/kit/choice/RealizationChoice.h"

namespace kit {

UiChoice ChooseUi(std::optional<std::string_view> forced, bool on_terminal,
                  const std::function<bool()>& display_opens) {
  // The defaults mean the X window without a message, so a path that changes nothing picks X.
  UiChoice choice;
  if (forced && *forced == "x11") return choice;
  if (forced && *forced == "text") {
    if (on_terminal)
      choice.ui = Ui::kText;
    else
      choice = {Ui::kRefused, "text mode needs a terminal"};
    return choice;
  }
  // An empty value counts as unset; an unknown one such as "gtk" leaves its message and the
  // automatic choice goes on.
  if (forced && !forced->empty())
    choice.message = "VIMBORC_UI=" + std::string(*forced) + " is neither text nor x11; ignored";
  if (on_terminal && !display_opens()) choice.ui = Ui::kText;
  return choice;
}

}  // namespace kit
