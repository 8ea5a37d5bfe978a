#pragma once
// Where the scale comes from: the editor's own variable VIMBORC_SCALE (a decimal, such as
// 1.5), else GDK_SCALE (a whole number), else the X resource Xft.dpi divided by 96, else 1.
// A source that is set but empty counts as unset; one whose value is not a number above
// zero is reported and the next source is used. The result is clamped to 1..4.
#include <string>
#include <vector>

#include "ui/kit/fltk/scale/Scale.h"

namespace kit::fltk {

struct ScaleSources {
  const char* own = nullptr;        // VIMBORC_SCALE, or null when unset
  const char* gdk = nullptr;        // GDK_SCALE, or null when unset
  const char* resources = nullptr;  // the display's resource string, or null when it has none
};

struct ScaleChoice {
  Scale scale;
  std::vector<std::string> complaints;  // one line (without a line break) per bad value
};

ScaleChoice ChooseScale(const ScaleSources& sources);

// The value of Xft.dpi in a resource string of "name: value" lines, without the blanks
// around it; empty when the resource is absent (or when there is no string).
std::string XftDpiOf(const char* resources);

}  // namespace kit::fltk
