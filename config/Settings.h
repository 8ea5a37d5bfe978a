#pragma once
// The settings read from the resource file: twenty-two named globals, each absent or
// owning its text. Every value is text, numbers included.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace config {
class StoreBatch;
}  // namespace config

class Setting {
 public:
  // Replaces the previous value with a copy of `text`.
  void Store(const char* text);
  void Store(std::string_view text);
  // The text, or the empty text while the setting is absent.
  const char* Text() const;
  bool IsAbsent() const;
  // The value converted as strtol with base 10; 0 while absent.
  long Number() const;
  void Reset();

 private:
  friend class config::StoreBatch;

  std::optional<std::string> value_;
  std::string_view pending_;  // the text a batch will store, not yet copied
  bool has_pending_ = false;
};

extern Setting FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS;
extern Setting FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS;
extern Setting HD_FILE, HD_CYL, HD_HEAD, HD_SPT;
extern Setting CDR_FILE, CDR_STATUS;
extern Setting BOOT_UNIT, MEGS_RAM;
extern Setting BIOS_ROM_FILE, BIOS_ROM_ADDR, VGA_ROM;
extern Setting LOG_FILE, DELAY_IPS, DELAY_VGA, DELAY_KEY, DELAY_FLP;

namespace config {

// The stores of a stretch of reading, made without copying while it lasts: each setting
// notes the last text stored into it, and Commit copies that text once. A setting stored
// a million times is then copied once, and the texts may point into the line buffer as
// long as they are committed before it changes.
class StoreBatch {
 public:
  StoreBatch() = default;
  ~StoreBatch() { Commit(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  // Notes `text` as the value of `setting`; it must stay unchanged until Commit.
  void Store(Setting& setting, std::string_view text) {
    if (!setting.has_pending_) {
      touched_.at(count_++) = &setting;
      setting.has_pending_ = true;
    }
    setting.pending_ = text;
  }
  // Copies each noted text into its setting.
  void Commit();

 private:
  std::array<Setting*, 22> touched_{};  // one for each setting
  std::size_t count_ = 0;
};

// Makes every setting absent again (the state at program start); for tests.
void reset_settings();
// Stores the empty text into the six floppy settings, as the window does before reading.
void store_floppy_start_values();
}  // namespace config
