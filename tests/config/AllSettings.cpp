/*
 * Pairs each setting's address with its name and walks that table to collect the present ones.
 */
#include "AllSettings.h"

// One token gives both the text and the address, so the two cannot drift apart.
#define NAMED(setting) {#setting, &setting}

const NamedSetting kAllSettings[22] = {
    NAMED(FLOPPY_A_FILE), NAMED(FLOPPY_A_TYPE), NAMED(FLOPPY_A_STATUS), NAMED(FLOPPY_B_FILE),
    NAMED(FLOPPY_B_TYPE), NAMED(FLOPPY_B_STATUS), NAMED(HD_FILE),       NAMED(HD_CYL),
    NAMED(HD_HEAD),       NAMED(HD_SPT),          NAMED(CDR_FILE),      NAMED(CDR_STATUS),
    NAMED(BOOT_UNIT),     NAMED(MEGS_RAM),        NAMED(BIOS_ROM_FILE), NAMED(BIOS_ROM_ADDR),
    NAMED(VGA_ROM),       NAMED(LOG_FILE),        NAMED(DELAY_IPS),     NAMED(DELAY_VGA),
    NAMED(DELAY_KEY),     NAMED(DELAY_FLP),
};

std::map<std::string, std::string> present_settings() {
  std::map<std::string, std::string> present;
  for (const NamedSetting& named : kAllSettings) {
    // A setting that holds empty text is present and gets an entry.
    if (!named.setting->IsAbsent()) present[named.name] = named.setting->Text();
  }
  return present;
}
