#include "SYSView.h"

#include <TextControl.h>

#include "PageLayout.h"
#include "config/Settings.h"

SYSView* yView = nullptr;

namespace {
constexpr float kStep = 25;
// The timing fields end here whatever the page's width: their values are short.
constexpr float kTimingRight = 200;
}  // namespace

SYSView::SYSView(BRect frame) : BView(frame, "SYSView", B_FOLLOW_NONE, B_WILL_DRAW) {
  BRect row = FirstRow(*this);
  SetViewColor(kPageColor);

  logText = AddPathField(*this, row, "fSYSlog", "Log file path", LOG_FILE.Text());
  row.right = kTimingRight;
  row.OffsetBy(0, kStep);
  ipsText = AddTextField(*this, row, "fSYSips", "IPS", DELAY_IPS.Text());
  row.OffsetBy(0, kStep);
  vgaText = AddTextField(*this, row, "fSYSvga", "VGA Update Interval", DELAY_VGA.Text());
  row.OffsetBy(0, kStep);
  keyText = AddTextField(*this, row, "fSYSkey", "Keyboard Serial Delay", DELAY_KEY.Text());
  row.OffsetBy(0, kStep);
  floppyDelayText = AddTextField(*this, row, "fSYSfcd", "Floppy Delay", DELAY_FLP.Text());
}
