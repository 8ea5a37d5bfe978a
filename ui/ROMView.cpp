/*
 * Lays out a page of three text fields, moving one row down between them, and leaves each control
 * paired with its setting in textFields.
 */
#include "ROMView.h"

#include <TextControl.h>

#include "PageLayout.h"
#include "config/write/Writer.h"

ROMView* rView = nullptr;

namespace {
constexpr float kStep = 25;
// The VGA ROM stands apart from the two BIOS fields, which belong together.
constexpr float kGroupGap = 10;
}  // namespace

ROMView::ROMView(BRect frame) : BView(frame, "ROMView", B_FOLLOW_NONE, B_WILL_DRAW) {
  using config::TextField;
  BRect row = FirstRow(*this);
  SetViewColor(kPageColor);

  vgaRomText =
      AddPathField(*this, textFields, row, "fROMvga", "VGA ROM path", TextField::kVgaRom);
  // With the first row's top at 20, the next two are at 55 and 80.
  row.OffsetBy(0, kStep + kGroupGap);
  biosRomText =
      AddPathField(*this, textFields, row, "fROMbios", "BIOS ROM path", TextField::kRomBios);
  row.OffsetBy(0, kStep);
  biosAddrText =
      AddTextField(*this, textFields, row, "fROMaddr", "BIOS ROM addr", TextField::kRomAddress);
}
