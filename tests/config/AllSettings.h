#pragma once
// The twenty-two settings by name, so a test can state the whole store after a change.
#include <map>
#include <optional>
#include <string>

#include "config/settings/Settings.h"

struct NamedSetting {
  const char* name;
  Setting* setting;
};
extern const NamedSetting kAllSettings[22];

// Every setting that is present, by name.
std::map<std::string, std::string> present_settings();
