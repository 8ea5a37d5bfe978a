// WindowModule.h: the window module's entry.
#include "WindowModule.h"

#include "Display.h"
#include "FltkRealization.h"

namespace {

kit::Realization* NewRealization() { return new kit::fltk::FltkRealization(); }

}  // namespace

extern "C" const kit::fltk::WindowModule kit_window_module = {kit::fltk::ProbeDisplay,
                                                              NewRealization};
