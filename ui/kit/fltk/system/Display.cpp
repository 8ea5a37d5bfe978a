#include "ui/kit/fltk/system/Display.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <FL/x.H>

#include "ui/kit/NoScreen.h"
#include "ui/kit/fltk/system/Options.h"
#include "ui/kit/fltk/look/FontWarmUp.h"
#include "ui/kit/fltk/scale/ScaleChoice.h"
#include "ui/kit/fltk/look/WindowIcon.h"
#include "ui/kit/fltk/system/XErrors.h"

namespace kit::fltk {

bool ProbeDisplay() {
  if (fl_display != nullptr) return true;
  PresetOptions();
  InstallXErrorHandlers();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // Once there is a display to draw text on, the font library sets itself up beside the
  // toolkit's own set-up of the display; text is measured only after both.
  const FontWarmUp fonts;
  fl_open_display(display);
  UseProgramIcon();
  return true;
}

bool OpenDisplay() {
  if (ProbeDisplay()) return true;
  ReportNoScreen();
  return false;
}

Scale ScaleOfDesktop() {
  const ScaleChoice choice = ChooseScale({std::getenv("VIMBORC_SCALE"), std::getenv("GDK_SCALE"),
                                          XResourceManagerString(fl_display)});
  for (const std::string& complaint : choice.complaints)
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, complaint.c_str());
  return choice.scale;
}

Scale ScaleOfResources() {
  return ChooseScale({nullptr, nullptr, XResourceManagerString(fl_display)}).scale;
}

}  // namespace kit::fltk
