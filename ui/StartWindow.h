#pragma once
// The editor's one window. Its constructor reads the resource file and builds the panel;
// it routes the panel's buttons: "OK" saves and quits, "Cancel" quits.
#include <Window.h>

class StartWindow : public BWindow {
 public:
  explicit StartWindow(BRect frame);

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  // The window's resource-file methods. Each forwards to config/, which does the work
  // without knowing of windows; diagnostics go to standard error.
  // Finds and reads the resource file into the settings (config::parse_vimborc); ends the
  // process with status 1 when HOME is not set. When a read error stopped the reading,
  // the shown window tells the user in an alert.
  void parse_vimborc();
  // Splits one writable line in place and interprets it (config::parse_line_unformatted).
  void parse_line_unformatted(char* line);
  // Interprets one split line: fields[0] is the directive name (config::parse_vorsc).
  void parse_vorsc(int count, char** fields);

 private:
  void ReportReadStopped();
};
