#pragma once
// What a menu shows as chosen.
#include <Menu.h>

#include <optional>
#include <string>

// The label of the menu's marked item; nothing when no item is marked.
std::optional<std::string> MarkedLabel(const BMenu* menu);
