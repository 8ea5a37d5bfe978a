#pragma once
// The "Advanced Settings" page: the VGA ROM image and the BIOS ROM image and address.
#include <View.h>

#include "PageLayout.h"

class BTextControl;

class ROMView : public BView {
 public:
  explicit ROMView(BRect frame);

  BTextControl* vgaRomText;
  BTextControl* biosRomText;
  BTextControl* biosAddrText;
  TextFields textFields;
};

extern ROMView* rView;
