// BridgeStart.h: the bridge opened from its module, only when the desktop asks for one.
#include "ui/kit/fltk/a11y/BridgeStart.h"

#include "ui/kit/Modules.h"

namespace kit::fltk::a11y {

std::unique_ptr<RunningBridge> StartBridge() {
  if (!BridgeWanted()) return nullptr;
  auto* start = reinterpret_cast<decltype(&kit_bridge_start)>(
      ModuleEntry("vimborc-editor-a11y.so", "kit_bridge_start", false,
                  "the accessibility bridge", "the window goes on without it"));
  if (start == nullptr) return nullptr;
  return std::unique_ptr<RunningBridge>(start());
}

}  // namespace kit::fltk::a11y
