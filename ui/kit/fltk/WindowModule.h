#pragma once
// The window module's entry: what the program's choice of realisation asks of the X
// window, found by name once the module is open (see Modules.h).
namespace kit {
class Realization;
}

namespace kit::fltk {

struct WindowModule {
  // True once FLTK has a display; quiet when none opens (Display.h's ProbeDisplay).
  bool (*probe_display)();
  // The realisation with real X11 windows, for the program to own.
  Realization* (*realization)();
};

}  // namespace kit::fltk

extern "C" const kit::fltk::WindowModule kit_window_module;
