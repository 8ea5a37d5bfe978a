#pragma once
// The "System Settings" page: the log file and the four timing values.
#include <View.h>

#include "PageLayout.h"

class BTextControl;

class SYSView : public BView {
 public:
  explicit SYSView(BRect frame);

  BTextControl* logText;
  BTextControl* ipsText;
  BTextControl* vgaText;
  BTextControl* keyText;
  BTextControl* floppyDelayText;
  TextFields textFields;
};

extern SYSView* yView;
