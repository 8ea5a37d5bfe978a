// For programs that only ever show real X windows (the toolkit's own tests).
#include "ui/kit/fltk/FltkRealization.h"

namespace kit {

Realization& TheRealization() {
  static fltk::FltkRealization realization;
  return realization;
}

}  // namespace kit

// Referred to by the link options of kit_fltk_only, so that programs always pull this in.
extern "C" {
int kit_fltk_anchor = 0;
}
