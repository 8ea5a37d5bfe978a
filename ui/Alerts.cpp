// Alerts.h: the alerts that tell and those that ask.
#include "Alerts.h"

void ShowAlert(const std::string& text, alert_type type) {
  (new BAlert("", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, type))->Go();
}

bool Confirmed(const std::string& text, const char* go_on, alert_type type, EnterPresses enter) {
  const int32 cancel = enter == EnterPresses::kCancel ? 1 : 0;
  auto* alert = new BAlert("", text.c_str(), cancel == 0 ? "Cancel" : go_on,
                           cancel == 0 ? go_on : "Cancel", nullptr, B_WIDTH_AS_USUAL, type);
  alert->SetShortcut(cancel, B_ESCAPE);
  // `cancel` is 0 or 1, so 1 - cancel is the index of `go_on`: with kCancel the row is `go_on`,
  // "Cancel", and 0 means yes. Every other result counts as no.
  return alert->Go() == 1 - cancel;
}
