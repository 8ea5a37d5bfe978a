// NoScreen.h: the line for a program without a screen.
#include "ui/kit/NoScreen.h"

#include <errno.h>

#include <cstdio>

namespace kit {

void ReportNoScreen() {
  std::fprintf(stderr, "%s: cannot open the X display; is DISPLAY set?\n",
               program_invocation_short_name);
}

}  // namespace kit
