/*
 * Lays out a page with a path field above four short value fields, moving one row down between
 * them, and leaves each control paired with its setting in textFields.
 */
#include "SYSView.h"

#include <TextControl.h>

#include "PageLayout.h"
#include "config/write/Writer.h"

SYSView* yView = nullptr;

namespace {
constexpr float kStep = 25;
// The timing fields end here whatever the page's width: their values are short.
constexpr float kTimingRight = 200;
}  // namespace

SYSView::SYSView(BRect frame) : BView(frame, "SYSView", B_FOLLOW_NONE, B_WILL_DRAW) {
  using config::TextField;
  BRect row = FirstRow(*this);
  SetViewColor(kPageColor);

  logText = AddPathField(*this, textFields, row, "fSYSlog", "Log file path", TextField::kLog);
  // Set after the log field, which keeps the full width, and kept by every later row. From a left
  // edge of 20 the row is 180 wide, so the divider at 125 leaves 55 for the value.
  row.right = kTimingRight;
  row.OffsetBy(0, kStep);
  ipsText = AddTextField(*this, textFields, row, "fSYSips", "IPS", TextField::kIps);
  row.OffsetBy(0, kStep);
  vgaText = AddTextField(*this, textFields, row, "fSYSvga", "VGA Update Interval",
                         TextField::kVgaUpdateInterval);
  row.OffsetBy(0, kStep);
  keyText = AddTextField(*this, textFields, row, "fSYSkey", "Keyboard Serial Delay",
                         TextField::kKeyboardSerialDelay);
  row.OffsetBy(0, kStep);
  floppyDelayText = AddTextField(*this, textFields, row, "fSYSfcd", "Floppy Delay",
                                 TextField::kFloppyCommandDelay);
}
