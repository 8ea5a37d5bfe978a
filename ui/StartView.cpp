#include "StartView.h"

#include <Button.h>
#include <CheckBox.h>
#include <Menu.h>
#include <Message.h>
#include <TabView.h>
#include <TextControl.h>
#include <Window.h>

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "Alerts.h"
#include "HWRView.h"
#include "MarkedLabel.h"
#include "MessageCodes.h"
#include "ROMView.h"
#include "SYSView.h"
#include "config/read/AbsolutePath.h"
#include "config/read/KeptLines.h"
#include "config/save/OutputPath.h"
#include "config/save/SaveFile.h"
#include "config/settings/Settings.h"
#include "config/settings/Tables.h"
#include "config/write/Writer.h"

StartView* sView = nullptr;
const char* version = config::kVersionText;

namespace {
constexpr float kMargin = 10;
constexpr float kButtonWidth = 50;
constexpr float kButtonHeight = 30;
constexpr float kButtonGap = 10;
constexpr float kButtonArea = kButtonHeight + 20;
constexpr float kTabMargin = 5;
constexpr float kPageCutBelow = 5;  // below the tab row's height
constexpr float kPageCutRight = 4;
constexpr float kPageMargin = 10;

// A drive's type and medium; its path is one of the text fields.
void ReadFloppy(config::FloppyControls& floppy, const BMenu* type, const BCheckBox* box) {
  floppy.type_label = MarkedLabel(type);
  floppy.inserted = box->Value() == B_CONTROL_ON;
}

// A warning that asks before the save goes on; Enter, like Escape, backs out of it.
bool SaveConfirmed(const std::string& text, const char* go_on) {
  return Confirmed(text, go_on, B_WARNING_ALERT, EnterPresses::kCancel);
}

// Shows the page that holds the field and puts the focus in it, so the user can mend it.
void ShowField(BTextControl* field) {
  BView* page = field;
  while (page->Parent() != nullptr && dynamic_cast<BTabView*>(page->Parent()) == nullptr)
    page = page->Parent();
  if (auto* tabs = dynamic_cast<BTabView*>(page->Parent())) {
    for (int32 i = 0; i < tabs->CountTabs(); ++i)
      if (tabs->TabAt(i)->View() == page) tabs->Select(i);
  }
  field->MakeFocus();
}

// "23 other lines of /home/u/.vimborc": what a save keeps of the file read.
std::string KeptLinesText() {
  const std::size_t count = config::kept_lines.count();
  return std::to_string(count) + (count == 1 ? " other line of " : " other lines of ") +
         config::absolute_path(config::kept_lines.path());
}

// The words that agree with the number of kept lines, in the alerts that name them.
struct KeptLinesWords {
  const char* are;
  const char* they_were;
  const char* those_lines;
};
KeptLinesWords KeptWords() {
  if (config::kept_lines.count() == 1) return {"is", "it was", "that line"};
  return {"are", "they were", "those lines"};
}

// Where "OK" writes (`output`), and what it keeps of the file read.
std::string OkToolTip(const std::string& output) {
  std::string tip = "Saves to " + config::absolute_path(output);
  if (config::kept_lines.count() > 0) tip += ", keeping " + KeptLinesText();
  return tip;
}

// Whether the save keeps the lines of the file read: true when they can be copied from it
// as they were read, or when the user saves without them (`keep` false); false when the
// user cancels the save. A file changed or gone since it was read cannot give them as they
// were, and a save never drops them without asking.
bool KeepLinesOrAsk(config::FileOps& ops, bool& keep) {
  const std::optional<std::string> problem = config::kept_lines.Problem(ops);
  keep = !problem;
  if (!problem) return true;
  const KeptLinesWords words = KeptWords();
  const std::string text = "The " + KeptLinesText() + " cannot be kept as " + words.they_were +
                           ": " + *problem +
                           ".\n\n\"Save without them\" saves the settings shown here and drops " +
                           words.those_lines + "; \"Cancel\" leaves the window open.";
  return SaveConfirmed(text, "Save without them");
}

// The folder that should hold `path`, when it does not exist.
std::optional<std::string> MissingFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (folder.empty() || std::filesystem::exists(folder, error)) return std::nullopt;
  return folder.string();
}
}  // namespace

StartView::StartView(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW) {
  SetViewColor(kPanelColor);

  // The buttons, side by side at the bottom left
  BRect button = Bounds();
  button.InsetBy(kMargin, kMargin);
  button.top = button.bottom - kButtonHeight;
  button.right = button.left + kButtonWidth;
  // Both buttons are navigable: Tab reaches them after the pages, and Space presses them.
  okButton = new BButton(button, "START", "OK", new BMessage(kOkPressed), B_FOLLOW_LEFT,
                         B_WILL_DRAW | B_NAVIGABLE);
  AddChild(okButton);
  button.OffsetBy(kButtonWidth + kButtonGap, 0);
  okButton->MakeDefault(true);
  // Chosen once, so that the tip names the file the save is noted for.
  const std::string output = config::output_path();
  okButton->SetToolTip(OkToolTip(output).c_str());
  saveTarget = config::note_save_target(output);
  cancelButton = new BButton(button, "END", "Cancel", new BMessage(kCancelPressed), B_FOLLOW_LEFT,
                             B_WILL_DRAW | B_NAVIGABLE);
  AddChild(cancelButton);

  // The tab view above them
  BRect tabs = Bounds();
  const float height = tabs.bottom - tabs.top;
  tabs.SetLeftBottom(BPoint(0, height - kButtonArea));
  tabs.InsetBy(kTabMargin, kTabMargin);
  auto* tabView = new BTabView(tabs, "tab_view", B_WIDTH_AS_USUAL, B_FOLLOW_ALL,
                               B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP |
                                   B_FRAME_EVENTS | B_NAVIGABLE);

  // The pages, all in one rectangle below the tab row
  BRect page = tabView->Bounds();
  page.bottom -= tabView->TabHeight() + kPageCutBelow;
  page.right -= kPageCutRight;
  page.InsetBy(kPageMargin, kPageMargin);

  auto* tab = new BTab();
  hView = new HWRView(page);
  tabView->AddTab(hView, tab);
  tab->SetLabel("Hardware Settings");

  tab = new BTab();
  yView = new SYSView(page);
  tabView->AddTab(yView, tab);
  tab->SetLabel("System Settings");

  tab = new BTab();
  rView = new ROMView(page);
  tabView->AddTab(rView, tab);
  tab->SetLabel("Advanced Settings");

  AddChild(tabView);

  for (const TextFields* fields : {&hView->textFields, &yView->textFields, &rView->textFields})
    textFields.insert(textFields.end(), fields->begin(), fields->end());
}

BTextControl* StartView::FieldControl(config::TextField field) const {
  for (const auto& [id, control] : textFields) {
    if (id == field) return control;
  }
  return nullptr;
}

struct StartView::Refusal {
  std::string text;  // in words for the user
  config::TextField field;
};

std::optional<StartView::Refusal> StartView::SaveProblem(const config::ControlValues& values) const {
  if (std::optional<std::string> problem = config::save_problem(values))
    return Refusal{*problem, *config::untyped_drive(values)};
  const std::vector<config::TextField> uncarried = config::uncarried_fields(values);
  if (uncarried.empty()) return std::nullopt;
  const config::TextField field = uncarried.front();
  return Refusal{std::string("The value of \"") + FieldControl(field)->Label() +
                     "\" holds a comma or a double quote, which the resource file cannot keep. "
                     "Remove it and press OK again.",
                 field};
}

// The buttons' messages go to the window; nothing is addressed to the panel.
void StartView::MessageReceived(BMessage*) {}

void StartView::SetFileOps(config::FileOps* ops) { fileOps = ops; }

// Runs in the window's turn, under its lock, which an alert's wait keeps held.
bool StartView::Save() {
  assert(Window()->IsLocked());
  const config::ControlValues values = ReadControls();
  if (const std::optional<Refusal> refusal = SaveProblem(values)) {
    ShowAlert(refusal->text, B_WARNING_ALERT);
    ShowField(FieldControl(refusal->field));
    return false;
  }
  config::FileOps system;
  config::FileOps& ops = fileOps != nullptr ? *fileOps : system;
  bool keep = config::kept_lines.count() > 0;
  if (KeptFileChanged()) {
    // One question for both: replacing the file is what drops its other lines.
    if (!AskReplace(KeptLinesText())) return false;
    saveTarget.expected = config::identity_now(saveTarget);
    keep = false;
  } else if (keep && !KeepLinesOrAsk(ops, keep)) {
    return false;
  }
  // The layout is held; the kept lines are copied from the file read as the file is written.
  const std::string layout = config::format_resource_file(values, version);
  const std::string opened = layout + config::kept_section_opening();
  config::SaveResult result;
  for (;;) {
    const config::SaveContent content =
        keep ? config::SaveContent(opened, config::kept_lines) : config::SaveContent(layout);
    result = config::save_file(saveTarget, content, ops);
    if (!result.changed) break;
    // The file changed meanwhile: when the kept lines came from it, they go with it.
    const bool drops = keep && config::kept_lines.ReadFrom(saveTarget.expected);
    if (!AskReplace(drops ? KeptLinesText() : "")) return false;
    keep = keep && !drops;
    config::expect_found(saveTarget, result);
  }
  if (!result.ok) {
    // A save that failed part-way may have changed the file itself.
    config::expect_found(saveTarget, result);
    ReportFailure(saveTarget.path, result.error);
  }
  return result.ok;
}

// Cancel is the default, for Enter as for Escape: the other program's change is kept
// unless the user asks for it to go.
bool StartView::AskReplace(const std::string& dropped) const {
  const std::string lines = dropped.empty() ? "" : ", and the " + dropped + " read at start " +
                                                        KeptWords().are + " not kept";
  const std::string text =
      saveTarget.path + " was changed by another program after the editor started.\n\n"
      "\"Replace\" writes these settings over it; its present content goes to the backup "
      "(.bak)" + lines + ". \"Cancel\" keeps the window open, to look first.";
  return SaveConfirmed(text, "Replace");
}

bool StartView::KeptFileChanged() const {
  return config::kept_lines.count() > 0 && config::kept_lines.ReadFrom(saveTarget.expected) &&
         config::identity_now(saveTarget) != saveTarget.expected;
}

config::ControlValues StartView::ReadControls() {
  config::ControlValues values;
  for (const auto& [field, control] : textFields) config::text_of(values, field) = control->Text();
  values.boot_label = MarkedLabel(hView->bootUnitMenu);
  ReadFloppy(values.floppy_a, hView->floppyATypeMenu, hView->floppyABox);
  ReadFloppy(values.floppy_b, hView->floppyBTypeMenu, hView->floppyBBox);
  values.disk_size_label = MarkedLabel(hView->diskCSizeMenu).value_or("");
  values.cdrom_inserted = hView->cdromBox->Value() == B_CONTROL_ON;

  // The page keeps no geometry: the one the file gave is written back while the size the
  // page marked from it is still marked, and for "Other".
  values.disk_size_start_label = hView->diskCSizeStartLabel;
  values.file_cylinders = HD_CYL.Text();
  values.file_heads = HD_HEAD.Text();
  values.file_sectors = HD_SPT.Text();
  return values;
}

// Tells the user on standard error and in an alert; the window stays open for another try.
void StartView::ReportFailure(const std::string& path, const std::string& error) {
  std::fprintf(stderr, "could not save %s.\n", error.c_str());
  std::string text = "Could not save " + error + ".";
  if (const std::optional<std::string> folder = MissingFolder(path)) {
    text += "\n\nThe folder " + *folder +
            " does not exist. Set VIMBORC_OUTPUT to the file to write.";
  }
  ShowAlert(text, B_STOP_ALERT);
}
