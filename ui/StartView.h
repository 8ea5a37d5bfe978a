#pragma once
// The window's panel: the "OK" and "Cancel" buttons and, above them, the tab view with the
// three pages. Its Save writes the resource file from the pages' controls.
#include <GraphicsDefs.h>
#include <View.h>

#include <optional>
#include <string>

#include "PageLayout.h"

#include "config/save/SaveFile.h"

class BButton;
class BTextControl;

// The panel's background; the window sets it too, right after creating the panel.
inline constexpr rgb_color kPanelColor{210, 210, 210, 255};

namespace config {
struct ControlValues;
enum class TextField;
}  // namespace config

class StartView : public BView {
 public:
  StartView(BRect frame, const char* name);

  // Writes the resource file from the controls. Returns false, after telling the user in
  // an alert, when the controls cannot be written as they stand or the file could not be
  // replaced, and when another program changed the file since the window was built and
  // the user chose not to replace it; the old file is then untouched.
  bool Save();
  void MessageReceived(BMessage* message) override;

  // The system calls Save makes; tests replace them to make a save fail. Not owned; null
  // for the system's own.
  void SetFileOps(config::FileOps* ops);

 private:
  config::ControlValues ReadControls();
  // The page control that shows `field`.
  BTextControl* FieldControl(config::TextField field) const;
  // Why the values cannot be saved as they stand, and the field to mend.
  struct Refusal;
  std::optional<Refusal> SaveProblem(const config::ControlValues& values) const;
  void ReportFailure(const std::string& path, const std::string& error);
  // Whether the user wants the file another program changed replaced; `dropped` names
  // what else goes with its present content, if anything.
  bool AskReplace(const std::string& dropped = {}) const;
  // Whether the lines kept are of the file "OK" writes, and another program changed it.
  bool KeptFileChanged() const;

  BButton* okButton;
  BButton* cancelButton;
  config::FileOps* fileOps = nullptr;
  // The file "OK" writes, as it was when the window was built.
  config::SaveTarget saveTarget;
  // Each text field whose value the file holds, with the control that shows it.
  TextFields textFields;
};

extern StartView* sView;
// The text the resource file's header names.
extern const char* version;
