#pragma once
// The editor's one window. Its constructor reads the resource file and builds the panel;
// it routes the panel's buttons: "OK" saves and quits, "Cancel" quits.
#include <Window.h>

class StartWindow : public BWindow {
 public:
  explicit StartWindow(BRect frame);

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  // The resource file, read into the settings; diagnostics go to standard error. Ends the
  // process with status 1 when HOME is not set.
  void parse_vimborc();
  void parse_line_unformatted(char* line);
  void parse_vorsc(int count, char** fields);
};
