#include "StartWindow.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <FileChoice.h>

#include <cstdlib>
#include <string>

#include "BlankImages.h"
#include "HWRView.h"
#include "MessageCodes.h"
#include "PathMarks.h"
#include "StartView.h"
#include "config/paths/PathCheck.h"
#include "config/read/Reader.h"
#include "config/settings/Settings.h"

StartWindow::StartWindow(BRect frame)
    : BWindow(frame, ".vimborc editor", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE) {
  config::store_floppy_start_values();
  parse_vimborc();
  // The file dialogs open, and write chosen files relative, where the checks judge the
  // paths: the folder the emulator reading this file resolves them from.
  kit::UseRelativeBase(config::resource_folder());

  // The file has been read: the pages copy the settings into their controls.
  sView = new StartView(Bounds(), "StartView");
  sView->SetViewColor(kPanelColor);
  AddChild(sView);
  pathMarks = std::make_unique<PathMarks>(*this);
  PostMessage(kCheckPaths);  // handled once the window is shown
}

StartWindow::~StartWindow() = default;

void StartWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kCancelPressed:
      be_app->PostMessage(B_QUIT_REQUESTED);
      break;
    case kOkPressed:
      // A failed save has told the user why; the window stays open for another try.
      if (sView->Save()) be_app->PostMessage(B_QUIT_REQUESTED);
      break;
    case kReadStopped:
      ReportReadStopped();
      break;
    case kBlankImageA:
    case kBlankImageB:
    case kBlankImageC:
      MakeBlankImage(*hView, message->what);
      pathMarks->Check(false);
      break;
    case kFieldMessage:  // a drive's type or size may have changed what its path must be
    case kPathEdited:
      pathMarks->Check(false);
      break;
    case kCheckPaths:
    case B_WINDOW_ACTIVATED:  // the files may have changed while the user was elsewhere
      pathMarks->Check(true);
      break;
    case kPathsChecked:
      pathMarks->Show();
      break;
    case kUseImageSize:
      pathMarks->UseImageSize();
      break;
    default:
      BWindow::MessageReceived(message);
  }
}

bool StartWindow::QuitRequested() {
  be_app->PostMessage(B_QUIT_REQUESTED);
  return BWindow::QuitRequested();
}

// The message waits in the queue until the window is shown, so the alert comes after it.
void StartWindow::parse_vimborc() {
  switch (config::parse_vimborc()) {
    case config::ReadResult::kNoHome:
      std::exit(1);
    case config::ReadResult::kStopped:
      PostMessage(kReadStopped);
      break;
    case config::ReadResult::kRead:
    case config::ReadResult::kNoFile:
      break;
  }
}

// The pages show only what came before the error, and "OK" writes only that. The button
// only acknowledges: labelled "OK", it would read as the window's "OK", which saves.
void StartWindow::ReportReadStopped() {
  const std::string text = "Could not read all of " + config::file_in_use() +
                           ": reading stopped at an error.\n\nThe rest of the file was not "
                           "read, and the pages do not show it. Saving now would leave it "
                           "out of the file written: of the lines the editor does not show, "
                           "only those before the error are kept.";
  (new BAlert("", text.c_str(), "Continue", nullptr, nullptr, B_WIDTH_AS_USUAL,
              B_WARNING_ALERT))
      ->Go();
}
