/*
 * Turns the path fields and the menus beside them into background checks, and the answers into
 * marks on the fields. Check hands changed questions to checks_, whose thread posts kPathsChecked
 * to the window; Show then takes the answers and compares them with asked_. Drive C's answer also
 * feeds a size suggestion, which UseImageSize applies before it checks again. A field's place in
 * Fields() ties question, answer and control together, and the three page pointers must be set
 * before any of this runs.
 */
#include "PathMarks.h"

#include <Looper.h>
#include <Menu.h>
#include <Message.h>
#include <MenuItem.h>
#include <TextControl.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "HWRView.h"
#include "MarkedLabel.h"
#include "MessageCodes.h"
#include "ROMView.h"
#include "SYSView.h"
#include "config/files/FileOps.h"
#include "config/paths/ImageSize.h"
#include "config/paths/PathCheck.h"
#include "config/settings/Settings.h"
#include "config/settings/Tables.h"

namespace {

// A check that has not answered by then is "not checked".
constexpr std::chrono::milliseconds kBound{2000};

std::shared_ptr<config::FileOps>& ChecksOps() {
  static std::shared_ptr<config::FileOps> ops;
  return ops;
}

// The marked label goes into the need beside the size derived from it, so marking another type
// makes Check ask again even when the path stays the same.
config::PathNeed FloppyNeed(const BMenu* type) {
  const std::string marked = MarkedLabel(type).value_or("");
  return {config::PathUse::kFloppy, config::floppy_image_bytes(marked), marked};
}

config::PathNeed DiskNeed() {
  const std::string marked = MarkedLabel(hView->diskCSizeMenu).value_or("");
  return {config::PathUse::kDisk,
          config::disk_image_bytes(marked, HD_CYL.Text(), HD_HEAD.Text(), HD_SPT.Text()), ""};
}

config::PathNeed Need(config::PathUse use) { return {use, std::nullopt, ""}; }

// Drive C's place in Fields().
constexpr int kDiskField = 2;

// "  10 MB" becomes "10 MB"; a label of spaces alone finds no other character, and the erase then
// clears it all.
std::string Trimmed(const char* label) {
  std::string text = label;
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string Geometry(const config::DiskGeometry& geometry) {
  return std::to_string(geometry.cylinders) + " cylinders, " + std::to_string(geometry.heads) +
         " heads, " + std::to_string(geometry.sectors) + " sectors";
}

// Compares as text, so a setting of "016" does not match 16 heads.
bool FileGeometryIs(const config::DiskGeometry& geometry) {
  return std::to_string(geometry.cylinders) == HD_CYL.Text() &&
         std::to_string(geometry.heads) == HD_HEAD.Text() &&
         std::to_string(geometry.sectors) == HD_SPT.Text();
}

// What the size menu would mark for the image, unless it marks that already.
std::optional<std::string> SuggestionLabel(const config::DiskChoice& choice) {
  const BMenu* menu = hView->diskCSizeMenu;
  const BMenuItem* marked = menu->FindMarked();
  if (choice.row != nullptr) {
    if (marked != nullptr && std::string(marked->Label()) == choice.row->label) return std::nullopt;
    return "Use the Image's Size (" + Trimmed(choice.row->label) + ")";
  }
  const BMenuItem* other = menu->FindItem(config::kOtherDiskLabel);
  // "Other" can stand for any geometry, so its mark alone is not enough: the settings must hold
  // the image's numbers too.
  if (other != nullptr && other == marked && FileGeometryIs(choice.geometry)) return std::nullopt;
  return "Use the Image's Size (Other: " + Geometry(choice.geometry) + ")";
}

struct Field {
  BTextControl* control;
  config::PathNeed need;
};

// The seven path fields, with what each must name as the pages mark it now.
std::vector<Field> Fields() {
  // The order matters: Check sends the index with each question, Show finds the control by it, and
  // Drive C must stay at kDiskField.
  return {
      {hView->floppyAText, FloppyNeed(hView->floppyATypeMenu)},
      {hView->floppyBText, FloppyNeed(hView->floppyBTypeMenu)},
      {hView->diskCText, DiskNeed()},
      {hView->cdromText, Need(config::PathUse::kCdrom)},
      {yView->logText, Need(config::PathUse::kLog)},
      {rView->vgaRomText, Need(config::PathUse::kRom)},
      {rView->biosRomText, Need(config::PathUse::kRom)},
  };
}

// Read once, as a PathMarks is constructed, so a later UsePathCheckOps leaves existing windows as
// they were.
std::shared_ptr<config::FileOps> OpsForChecks() {
  if (ChecksOps() != nullptr) return ChecksOps();
  return std::make_shared<config::FileOps>();
}

}  // namespace

void UsePathCheckOps(std::shared_ptr<config::FileOps> ops) { ChecksOps() = std::move(ops); }

// The callback runs on the checks' own thread, so it only posts and touches no view. The window
// must outlive checks_, whose destructor joins that thread.
PathMarks::PathMarks(BLooper& window)
    : checks_([&window] { window.PostMessage(kPathsChecked); }, kBound, OpsForChecks()) {}

void PathMarks::Check(bool again) {
  const std::string base = config::resource_folder();
  const std::vector<Field> fields = Fields();
  for (int index = 0; index < static_cast<int>(fields.size()); ++index) {
    const Field& field = fields[static_cast<size_t>(index)];
    PathChecks::Check check{index, field.need, field.control->Text(), base};
    const auto last = asked_.find(index);
    if (!again && last != asked_.end() && last->second == check) continue;
    // Noted for an empty path too, so that a late answer for the path just erased no longer
    // matches in Show.
    asked_[index] = check;
    if (check.path.empty()) {
      field.control->SetProblem(nullptr);
      // With no file length, this withdraws the suggestion made for the former path.
      if (index == kDiskField) Suggest({check, std::nullopt, std::nullopt});
      continue;
    }
    checks_.Ask(std::move(check));
  }
}

// An answer for what a field no longer holds is dropped: a newer check is on its way.
void PathMarks::Show() {
  const std::vector<Field> fields = Fields();
  for (const PathChecks::Answer& answer : checks_.Take()) {
    const auto last = asked_.find(answer.check.field);
    if (last == asked_.end() || !(last->second == answer.check)) continue;
    // One check can be answered twice, first as "not checked" and later with its real finding;
    // both match, and the later one replaces the mark.
    fields[static_cast<size_t>(answer.check.field)].control->SetProblem(
        answer.problem ? answer.problem->c_str() : nullptr);
    if (answer.check.field == kDiskField) Suggest(answer);
  }
}

void PathMarks::Suggest(const PathChecks::Answer& answer) {
  // Cleared first, so that a size is held only while the field offers it.
  suggested_.reset();
  std::optional<std::string> label;
  if (answer.file_bytes) {
    if (const std::optional<config::DiskChoice> choice = config::disk_choice_for(*answer.file_bytes)) {
      label = SuggestionLabel(*choice);
      if (label) suggested_ = choice;
    }
  }
  hView->diskCText->SetSuggestion(label ? label->c_str() : nullptr);
}

void PathMarks::UseImageSize() {
  // The suggestion may have been withdrawn before this message is handled.
  if (!suggested_) return;
  BMenu* menu = hView->diskCSizeMenu;
  if (suggested_->row != nullptr) {
    menu->FindItem(suggested_->row->label)->SetMarked(true);
  } else {
    // "Other" writes the geometry these settings hold; the menu has it only when the
    // file's geometry was no row's, and gains it here otherwise.
    HD_CYL.Store(std::to_string(suggested_->geometry.cylinders));
    HD_HEAD.Store(std::to_string(suggested_->geometry.heads));
    HD_SPT.Store(std::to_string(suggested_->geometry.sectors));
    BMenuItem* other = menu->FindItem(config::kOtherDiskLabel);
    if (other == nullptr) {
      other = new BMenuItem(config::kOtherDiskLabel, new BMessage(kFieldMessage));
      menu->AddItem(other);
    }
    other->SetMarked(true);
  }
  Check(false);  // what the image must be has changed, and so has the suggestion
}
