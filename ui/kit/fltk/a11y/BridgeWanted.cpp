// BridgeStart.h: whether the desktop asks for a bridge, asked before any of its libraries
// is loaded.
#include <cstdlib>
#include <string_view>

#include "ui/kit/fltk/a11y/BridgeStart.h"

namespace kit::fltk::a11y {

bool BridgeWanted() {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off != nullptr && std::string_view(off) == "1") return false;
  return std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr ||
         std::getenv("AT_SPI_BUS_ADDRESS") != nullptr;
}

}  // namespace kit::fltk::a11y
