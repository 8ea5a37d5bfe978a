// BridgeStart.h: the bridge of a program linked with it.
#include "ui/kit/fltk/a11y/BridgeStart.h"

namespace kit::fltk::a11y {

std::unique_ptr<RunningBridge> StartBridge() {
  return std::unique_ptr<RunningBridge>(kit_bridge_start());
}

}  // namespace kit::fltk::a11y
