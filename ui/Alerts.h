#pragma once
// The editor's two kinds of alert: one that tells and has "OK", and one that asks before
// something goes on, with "Cancel" as the answer of a user who backs out.
#include <Alert.h>

#include <string>

void ShowAlert(const std::string& text, alert_type type);

// Which of the two buttons Enter presses: the last one of the row.
enum class EnterPresses { kCancel, kGoOn };

// True for the button `go_on`, false for "Cancel" (also Escape and the close box).
bool Confirmed(const std::string& text, const char* go_on, alert_type type, EnterPresses enter);
