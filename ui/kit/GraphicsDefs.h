/*
 * Holds a colour as four 8-bit channels, all zero by default.
 */
#pragma once
#include "ui/kit/SupportDefs.h"

struct rgb_color {
  uint8 red = 0;
  uint8 green = 0;
  uint8 blue = 0;
  uint8 alpha = 0;
  bool operator==(const rgb_color&) const = default;
};
