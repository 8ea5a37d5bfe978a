#include "MainApp.h"

#include <Alert.h>

#include "StartWindow.h"

namespace {
constexpr const char* kSignature = "application/x-vimbo-tarnell-configurator";

constexpr const char* kAboutText =
    "Tarnell 0.3 - an x86 PC emulator; this editor sets up its resource file.\n"
    "\n"
    "Emulator core by the Tarnell developers.\n"
    "User interface and platform port by the editor's authors.\n"
    "\n"
    "Technical support: if the program causes problems, write to support@example.org "
    "or visit https://www.example.org/.\n"
    "\n"
    "The emulator is free software, licensed under the terms given in the file LICENSE "
    "of this distribution. For licensing questions write to: Licensing, Example Street 1, "
    "12345 Example City, or licensing@example.org.";
}  // namespace

MainApp::MainApp() : BApplication(kSignature) {
  (new StartWindow(BRect(300, 200, 780, 600)))->Show();
}

// The quit and about requests reach their own hooks; no other message is ours.
void MainApp::MessageReceived(BMessage*) {}

// The constructor has built and shown the window already; nothing waits for the loop.
void MainApp::ReadyToRun() {}

void MainApp::AboutRequested() {
  (new BAlert("", kAboutText, "I agree", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
}
