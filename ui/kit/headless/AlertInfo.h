#pragma once
// What a test can see of an alert the application is showing.
#include <string>
#include <vector>

#include "ui/kit/InterfaceDefs.h"

namespace kit::driver {

struct AlertInfo {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  alert_type type = B_EMPTY_ALERT;
  button_width width = B_WIDTH_AS_USUAL;
  int32 escape_button = -1;  // the one Escape and the close box press (BAlert::EscapeButton)
};

}  // namespace kit::driver
