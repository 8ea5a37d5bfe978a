#include "ROMView.h"

#include <TextControl.h>

#include "PageLayout.h"
#include "config/Settings.h"

ROMView* rView = nullptr;

namespace {
constexpr float kStep = 25;
// The VGA ROM stands apart from the two BIOS fields, which belong together.
constexpr float kGroupGap = 10;
}  // namespace

ROMView::ROMView(BRect frame) : BView(frame, "ROMView", B_FOLLOW_NONE, B_WILL_DRAW) {
  BRect row = FirstRow(*this);
  SetViewColor(kPageColor);

  vgaRomText = AddPathField(*this, row, "fROMvga", "VGA ROM path", VGA_ROM.Text());
  row.OffsetBy(0, kStep + kGroupGap);
  biosRomText = AddPathField(*this, row, "fROMbios", "BIOS ROM path", BIOS_ROM_FILE.Text());
  row.OffsetBy(0, kStep);
  biosAddrText = AddTextField(*this, row, "fROMaddr", "BIOS ROM addr", BIOS_ROM_ADDR.Text());
}
