#include "HWRView.h"

#include <CheckBox.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <TextControl.h>

#include <cstring>

#include "BlankImages.h"
#include "MessageCodes.h"
#include "PageLayout.h"
#include "config/settings/Settings.h"
#include "config/settings/Tables.h"
#include "config/write/Writer.h"

HWRView* hView = nullptr;

namespace {
constexpr float kSmallStep = kRowHeight;  // rows of one group touch
constexpr float kGap = 15;
constexpr float kLargeStep = kRowHeight + kGap;
constexpr float kNarrowRight = 175;  // the memory size is a short number
constexpr float kBoxLeft = 250;

// A copy of the row with its right edge moved.
BRect WithRight(BRect row, float right) {
  row.right = right;
  return row;
}

// A menu item carrying its own 'defM' message.
BMenuItem* NewItem(const char* label) { return new BMenuItem(label, new BMessage(kFieldMessage)); }

bool Equals(const Setting& setting, const char* text) {
  return std::strcmp(setting.Text(), text) == 0;
}
}  // namespace

HWRView::HWRView(BRect frame) : BView(frame, "HWRView", B_FOLLOW_NONE, B_WILL_DRAW) {
  using config::TextField;
  SetViewColor(kPageColor);
  BRect r = FirstRow(*this);

  // Memory
  megsText = AddTextField(*this, textFields, WithRight(r, kNarrowRight), "fHWRmegs",
                          "RAM (MB) emulated", TextField::kMegs);
  r.OffsetBy(0, kLargeStep);

  // Drive A: path, then type and medium on one row
  floppyAText = AddPathField(*this, textFields, r, "fHWRffile", "Drive A dev/image path",
                             TextField::kFloppyAPath);
  r.OffsetBy(0, kSmallStep);
  BuildTypeField(r, "mfHWRastat", "Drive A Type", FLOPPY_A_TYPE, floppyATypeField, floppyATypeMenu);
  floppyABox = AddStatusBox(r, "cHWRaenab", FLOPPY_A_STATUS, "Drive A inserted");
  r.OffsetBy(0, kLargeStep);

  // Drive B
  floppyBText = AddPathField(*this, textFields, r, "fHWRbfile", "Drive B dev/image path",
                             TextField::kFloppyBPath);
  r.OffsetBy(0, kSmallStep);
  BuildTypeField(r, "mfHWRbstat", "Drive B Type", FLOPPY_B_TYPE, floppyBTypeField, floppyBTypeMenu);
  floppyBBox = AddStatusBox(r, "cHWRbenab", FLOPPY_B_STATUS, "Drive B inserted");
  r.OffsetBy(0, kLargeStep);

  // Hard disk: path and size
  diskCText =
      AddPathField(*this, textFields, r, "fHWRcfile", "Drive C file path", TextField::kDiskFile);
  // It may suggest the size of the image it names (see PathMarks).
  diskCText->SetSuggestionMessage(new BMessage(kUseImageSize));
  r.OffsetBy(0, kSmallStep);
  BuildSizeField(r);

  // CD-ROM: path, and the medium on a row of its own
  cdromText =
      AddPathField(*this, textFields, r, "fHWRcdrom", "CD-ROM DEV path", TextField::kCdrom);
  r.OffsetBy(0, kSmallStep);
  cdromBox = AddStatusBox(r, "cHWRcdenab", CDR_STATUS, "CD-ROM inserted");
  r.OffsetBy(0, kSmallStep);

  // Boot unit
  BuildBootField(r);

  // The drives' path fields also make blank images of the marked size or type
  OfferBlankImages(*this);
}

// A pop-up field of the page's kind; not yet added to the page. Navigable, so that Tab
// reaches it and the keyboard alone can choose its item.
BMenuField* HWRView::NewMenuField(BRect frame, const char* name, const char* label, BMenu* menu) {
  auto* field =
      new BMenuField(frame, name, label, menu, B_FOLLOW_LEFT, B_WILL_DRAW | B_NAVIGABLE);
  field->SetDivider(kDivider);
  field->SetAlignment(B_ALIGN_LEFT);
  return field;
}

// A floppy type field with the three types, marking the one the setting names.
void HWRView::BuildTypeField(BRect frame, const char* name, const char* label,
                             const Setting& type, BMenuField*& field, BMenu*& menu) {
  menu = new BMenu("Type", B_ITEMS_IN_COLUMN);
  field = NewMenuField(frame, name, label, menu);
  for (const config::FloppyType& floppy : config::kFloppyTypes) {
    menu->AddItem(NewItem(floppy.label));
  }
  AddChild(field);
  menu->SetLabelFromMarked(true);
  for (const config::FloppyType& floppy : config::kFloppyTypes) {
    if (Equals(type, floppy.label)) menu->FindItem(floppy.label)->SetMarked(true);
  }
}

// An "Inserted" box from the check box edge to the row's right edge, ticked for "inserted".
// Navigable, so that Tab reaches it and Space ticks it without a mouse. The three boxes
// have one label; the tooltip says whose each one is, which is also what a screen reader
// says of it after its label.
BCheckBox* HWRView::AddStatusBox(BRect row, const char* name, const Setting& status,
                                 const char* whose) {
  row.left = kBoxLeft;
  auto* box = new BCheckBox(row, name, "Inserted", new BMessage(kFieldMessage), B_FOLLOW_LEFT,
                            B_WILL_DRAW | B_NAVIGABLE);
  box->SetToolTip(whose);
  AddChild(box);
  if (Equals(status, config::kStatusInserted)) box->SetValue(B_CONTROL_ON);
  return box;
}

// The size field marks the row whose product the file's geometry has, or an added "Other".
void HWRView::BuildSizeField(BRect& row) {
  const std::int32_t product =
      config::geometry_product(HD_CYL.Text(), HD_HEAD.Text(), HD_SPT.Text());
  diskCSizeMenu = new BMenu("Size", B_ITEMS_IN_COLUMN);
  diskCSizeField = NewMenuField(row, "mfHWRcsize", "Drive C size", diskCSizeMenu);
  for (const config::DiskSize& size : config::kDiskSizes) {
    diskCSizeMenu->AddItem(NewItem(size.label));
  }
  AddChild(diskCSizeField);
  row.OffsetBy(0, kLargeStep);

  BMenuItem* picked = nullptr;
  if (const config::DiskSize* size = config::disk_by_product(product)) {
    picked = diskCSizeMenu->FindItem(size->label);
  } else {
    picked = NewItem(config::kOtherDiskLabel);
    diskCSizeMenu->AddItem(picked);
  }
  diskCSizeMenu->SetLabelFromMarked(true);
  picked->SetMarked(true);
  diskCSizeStartLabel = picked->Label();
}

// The boot unit field with both units, marking the one the setting names.
void HWRView::BuildBootField(BRect frame) {
  bootUnitMenu = new BMenu("Unit", B_ITEMS_IN_COLUMN);
  bootUnitField = NewMenuField(frame, "mfHWRfstat", "Boot Unit", bootUnitMenu);
  bootUnitMenu->SetLabelFromMarked(true);
  for (const config::BootUnit& unit : config::kBootUnits) {
    BMenuItem* item = NewItem(unit.label);
    bootUnitMenu->AddItem(item);
    if (Equals(BOOT_UNIT, unit.value)) item->SetMarked(true);
  }
  AddChild(bootUnitField);
}
