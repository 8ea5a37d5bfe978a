// MarkedLabel.h: the label a menu shows as chosen.
#include "MarkedLabel.h"

#include <MenuItem.h>

std::optional<std::string> MarkedLabel(const BMenu* menu) {
  if (const BMenuItem* item = menu->FindMarked()) return std::string(item->Label());
  return std::nullopt;
}
