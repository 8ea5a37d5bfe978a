#pragma once
// How the realisation holds the accessibility bridge (Bridge.h). Programs linked with the
// bridge start it directly (StartLinked.cpp); the editor's window module opens the
// bridge's own module first (StartLoaded.cpp), and only when the desktop asks for a
// bridge, so that a window without an accessibility bus never maps ATK, GLib or D-Bus.
#include <memory>

namespace kit::fltk::a11y {

// A started bridge, whichever way it came.
class RunningBridge {
 public:
  virtual ~RunningBridge() = default;
  // One wait of FLTK's loop that also serves the bridge (Bridge::Wait).
  virtual void Wait() = 0;
};

// Application thread, once the display is open: the bridge, or none.
std::unique_ptr<RunningBridge> StartBridge();

// Whether the desktop asks for a bridge: a session or accessibility bus is named, and
// NO_AT_BRIDGE is not "1".
bool BridgeWanted();

}  // namespace kit::fltk::a11y

// The bridge module's entry (LinkedBridge.cpp): Bridge::Start wrapped, or null.
extern "C" kit::fltk::a11y::RunningBridge* kit_bridge_start();
