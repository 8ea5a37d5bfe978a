#pragma once
// The "Advanced Settings" page: the VGA ROM image and the BIOS ROM image and address.
#include <View.h>

class BTextControl;

class ROMView : public BView {
 public:
  explicit ROMView(BRect frame);

  BTextControl* vgaRomText;
  BTextControl* biosRomText;
  BTextControl* biosAddrText;
};

extern ROMView* rView;
