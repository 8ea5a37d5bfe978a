#include "StartWindow.h"

#include <Application.h>

#include <cstdlib>
#include <iostream>

#include "MessageCodes.h"
#include "StartView.h"
#include "config/Interpreter.h"
#include "config/Reader.h"
#include "config/Settings.h"

StartWindow::StartWindow(BRect frame)
    : BWindow(frame, ".vimborc editor", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE) {
  config::store_floppy_start_values();
  parse_vimborc();

  // The file has been read: the pages copy the settings into their controls.
  sView = new StartView(Bounds(), "StartView");
  sView->SetViewColor(kPanelColor);
  AddChild(sView);
}

void StartWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kCancelPressed:
      be_app->PostMessage(B_QUIT_REQUESTED);
      break;
    case kOkPressed:
      // A failed save has told the user why; the window stays open for another try.
      if (sView->Save()) be_app->PostMessage(B_QUIT_REQUESTED);
      break;
    default:
      BWindow::MessageReceived(message);
  }
}

bool StartWindow::QuitRequested() {
  be_app->PostMessage(B_QUIT_REQUESTED);
  return BWindow::QuitRequested();
}

void StartWindow::parse_vimborc() {
  if (config::parse_vimborc(std::cerr) == config::ReadResult::kNoHome) std::exit(1);
}

void StartWindow::parse_line_unformatted(char* line) {
  config::parse_line_unformatted(line, std::cerr);
}

void StartWindow::parse_vorsc(int count, char** fields) {
  config::parse_vorsc(count, fields, std::cerr);
}
