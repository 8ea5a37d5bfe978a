#pragma once
// The settings read from the resource file: twenty-two named globals, each absent or
// owning its text. Every value is text, numbers included.
#include <optional>
#include <string>
#include <string_view>

class Setting {
 public:
  // Replaces the previous value with a copy of `text`.
  void Store(const char* text);
  void Store(std::string_view text);
  // The text, or the empty text while the setting is absent.
  const char* Text() const;
  bool IsAbsent() const;
  void Reset();

 private:
  std::optional<std::string> value_;
};

extern Setting FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS;
extern Setting FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS;
extern Setting HD_FILE, HD_CYL, HD_HEAD, HD_SPT;
extern Setting CDR_FILE, CDR_STATUS;
extern Setting BOOT_UNIT, MEGS_RAM;
extern Setting BIOS_ROM_FILE, BIOS_ROM_ADDR, VGA_ROM;
extern Setting LOG_FILE, DELAY_IPS, DELAY_VGA, DELAY_KEY, DELAY_FLP;

namespace config {

// Makes every setting absent again (the state at program start); for tests.
void reset_settings();
// Stores the empty text into the six floppy settings, as the window does before reading.
void store_floppy_start_values();
}  // namespace config
