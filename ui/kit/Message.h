#pragma once
#include "ui/kit/SupportDefs.h"

// A message is a code and nothing else: the editor's messages carry no fields.
class BMessage {
 public:
  uint32 what = 0;
  BMessage() = default;
  explicit BMessage(uint32 code) : what(code) {}
};
