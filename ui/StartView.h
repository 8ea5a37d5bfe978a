#pragma once
// The window's panel: the "OK" and "Cancel" buttons and, above them, the tab view with the
// three pages. Its Save writes the resource file from the pages' controls.
#include <GraphicsDefs.h>
#include <View.h>

#include <string>

class BButton;

// The panel's background; the window sets it too, right after creating the panel.
inline constexpr rgb_color kPanelColor{210, 210, 210, 255};

namespace config {
struct ControlValues;
struct FileOps;
}  // namespace config

class StartView : public BView {
 public:
  StartView(BRect frame, const char* name);

  // Writes the resource file from the controls. Returns false, after telling the user in
  // an alert, when the controls cannot be written as they stand or the file could not be
  // replaced; the old file is then untouched.
  bool Save();
  void MessageReceived(BMessage* message) override;

  // The system calls Save makes; tests replace them to make a save fail.
  void SetFileOps(const config::FileOps& ops);

 private:
  config::ControlValues ReadControls();
  void ReportFailure(const std::string& path, const std::string& error);

  BButton* okButton;
  BButton* cancelButton;
  const config::FileOps* fileOps;
};

extern StartView* sView;
// The text the resource file's header names.
extern const char* version;
