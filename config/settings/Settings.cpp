// Settings.h: the twenty-two settings.
#include "config/settings/Settings.h"

#include <cassert>

void Setting::Store(const char* text) {
  // The conversion to string_view measures the text up to its terminator, so null must be stopped
  // before it.
  assert(text != nullptr);
  Store(std::string_view(text));
}

// Reuses the held string, so a directive repeated a million times keeps one allocation.
void Setting::Store(std::string_view text) {
  if (value_) {
    value_->assign(text);
  } else {
    value_.emplace(text);
  }
}

const char* Setting::Text() const {
  // The pointer leads into the held string, so use it before the next Store or Reset. Absent and
  // stored-empty settings look alike here; only IsAbsent tells them apart.
  return value_ ? value_->c_str() : "";
}

bool Setting::IsAbsent() const { return !value_; }

void Setting::Reset() { value_.reset(); }

Setting FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS;
Setting FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS;
Setting HD_FILE, HD_CYL, HD_HEAD, HD_SPT;
Setting CDR_FILE, CDR_STATUS;
Setting BOOT_UNIT, MEGS_RAM;
Setting BIOS_ROM_FILE, BIOS_ROM_ADDR, VGA_ROM;
Setting LOG_FILE, DELAY_IPS, DELAY_VGA, DELAY_KEY, DELAY_FLP;

namespace config {

void reset_settings() {
  // A setting added above must join this list too, or its text survives the reset.
  for (Setting* setting :
       {&FLOPPY_A_FILE, &FLOPPY_A_TYPE, &FLOPPY_A_STATUS, &FLOPPY_B_FILE, &FLOPPY_B_TYPE,
        &FLOPPY_B_STATUS, &HD_FILE, &HD_CYL, &HD_HEAD, &HD_SPT, &CDR_FILE, &CDR_STATUS,
        &BOOT_UNIT, &MEGS_RAM, &BIOS_ROM_FILE, &BIOS_ROM_ADDR, &VGA_ROM, &LOG_FILE,
        &DELAY_IPS, &DELAY_VGA, &DELAY_KEY, &DELAY_FLP}) {
    setting->Reset();
  }
}

void store_floppy_start_values() {
  for (Setting* setting : {&FLOPPY_A_FILE, &FLOPPY_A_TYPE, &FLOPPY_A_STATUS, &FLOPPY_B_FILE,
                           &FLOPPY_B_TYPE, &FLOPPY_B_STATUS}) {
    // Leaves each setting present but empty: IsAbsent turns false while Text still gives "".
    setting->Store("");
  }
}

}  // namespace config
