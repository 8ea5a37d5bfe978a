/*
 * Copies the global settings at one moment, so that two readings can be compared after the
 * settings have moved on. One table, kSettings, gives every setting a fixed index; Take fills the
 * values by that index, and the two checks use it to find the name to report. An absent setting is
 * kept apart from one that holds the empty text.
 */
#include "SettingsSnapshot.h"

#include <string_view>

#include "config/settings/Settings.h"
#include "config/settings/Tables.h"
#include "VisibleText.h"

namespace {

// Refers to the global setting without owning it, so the table shows its current value.
struct NamedSetting {
  const char* name;
  const Setting* setting;
};

// The position here is the index into a snapshot's values, and the order decides which difference
// is reported first. Keep kCount equal to the number of rows: a missing row would leave a null
// pointer that Take dereferences.
const std::array<NamedSetting, SettingsSnapshot::kCount> kSettings = {{
    {"FLOPPY_A_FILE", &FLOPPY_A_FILE},   {"FLOPPY_A_TYPE", &FLOPPY_A_TYPE},
    {"FLOPPY_A_STATUS", &FLOPPY_A_STATUS}, {"FLOPPY_B_FILE", &FLOPPY_B_FILE},
    {"FLOPPY_B_TYPE", &FLOPPY_B_TYPE},   {"FLOPPY_B_STATUS", &FLOPPY_B_STATUS},
    {"HD_FILE", &HD_FILE},               {"HD_CYL", &HD_CYL},
    {"HD_HEAD", &HD_HEAD},               {"HD_SPT", &HD_SPT},
    {"CDR_FILE", &CDR_FILE},             {"CDR_STATUS", &CDR_STATUS},
    {"BOOT_UNIT", &BOOT_UNIT},           {"MEGS_RAM", &MEGS_RAM},
    {"BIOS_ROM_FILE", &BIOS_ROM_FILE},   {"BIOS_ROM_ADDR", &BIOS_ROM_ADDR},
    {"VGA_ROM", &VGA_ROM},               {"LOG_FILE", &LOG_FILE},
    {"DELAY_IPS", &DELAY_IPS},           {"DELAY_VGA", &DELAY_VGA},
    {"DELAY_KEY", &DELAY_KEY},           {"DELAY_FLP", &DELAY_FLP},
}};

std::string show(const std::optional<std::string>& value) {
  return value ? visible_text(*value) : std::string("absent");
}

// The floppy settings start as the empty text, so that is allowed besides the words.
bool is_status(std::string_view text) {
  // Any other text is a fault, since status lines store one of the two words rather than the text
  // they were given.
  return text.empty() || text == config::kStatusInserted || text == config::kStatusEjected;
}

bool is_floppy_type(std::string_view text) {
  return text.empty() || config::floppy_by_label(text) != nullptr;
}

// The kind of value a setting may hold, by its place in kSettings.
bool value_allowed(std::size_t index, std::string_view text) {
  const Setting* setting = kSettings[index].setting;
  // Settings are told apart by address, so rows of the table can be moved freely.
  if (setting == &FLOPPY_A_STATUS || setting == &FLOPPY_B_STATUS || setting == &CDR_STATUS) {
    return is_status(text);
  }
  if (setting == &FLOPPY_A_TYPE || setting == &FLOPPY_B_TYPE) return is_floppy_type(text);
  // Unlike the status and type settings, the empty text is not let through by a test of its own;
  // it has to be in the boot table.
  if (setting == &BOOT_UNIT) return config::boot_by_value(text) != nullptr;
  // Commas cut a line into fields and quotes are dropped while cleaning, so neither can be part of
  // a value that came from a file.
  return text.find_first_of(",\"") == std::string_view::npos;
}

}  // namespace

SettingsSnapshot SettingsSnapshot::Take() {
  SettingsSnapshot snapshot;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const Setting& setting = *kSettings[i].setting;
    // An absent setting leaves its slot empty.
    if (!setting.IsAbsent()) snapshot.values_[i] = setting.Text();
  }
  return snapshot;
}

std::optional<std::string> SettingsSnapshot::FirstDifference(
    const SettingsSnapshot& other) const {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    // Absent against empty text counts as a difference.
    if (values_[i] != other.values_[i]) {
      return std::string(kSettings[i].name) + ": " + show(values_[i]) + " against " +
             show(other.values_[i]);
    }
  }
  return std::nullopt;
}

std::optional<std::string> SettingsSnapshot::InvariantFault() const {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    // Absent settings are skipped, since there is no text to judge.
    if (values_[i] && !value_allowed(i, *values_[i])) {
      return std::string(kSettings[i].name) + " holds " + show(values_[i]);
    }
  }
  return std::nullopt;
}
