#pragma once
// The editor's one window. Its constructor reads the resource file and builds the panel;
// it routes the panel's buttons: "OK" saves and quits, "Cancel" quits.
#include <Window.h>

#include <memory>

class PathMarks;

class StartWindow : public BWindow {
 public:
  explicit StartWindow(BRect frame);
  ~StartWindow() override;

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  // Finds and reads the resource file into the settings through config::parse_vimborc,
  // which does the work without knowing of windows; diagnostics go to standard error.
  // Ends the process with status 1 when HOME is not set. When a read error stopped the
  // reading, the shown window tells the user in an alert.
  void parse_vimborc();

 private:
  void ReportReadStopped();

  std::unique_ptr<PathMarks> pathMarks;
};
