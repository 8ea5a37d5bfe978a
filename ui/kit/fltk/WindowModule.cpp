// WindowModule.h: the window module's entry.
#include "ui/kit/fltk/WindowModule.h"

#include "ui/kit/fltk/system/Display.h"
#include "ui/kit/fltk/FltkRealization.h"

namespace {

kit::Realization* NewRealization() { return new kit::fltk::FltkRealization(); }

}  // namespace

// C linkage keeps the symbol unmangled for lookup by name; the initialisers follow WindowModule's
// field order, probe first, then factory.
extern "C" const kit::fltk::WindowModule kit_window_module = {kit::fltk::ProbeDisplay,
                                                              NewRealization};
