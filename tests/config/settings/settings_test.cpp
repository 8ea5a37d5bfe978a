/*
 * Checks how a setting tells absent from empty, that it owns its text, and what the two functions
 * that act on many settings leave behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "AllSettings.h"
#include "config/settings/Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Settings are globals shared by the tests, so they are reset on both sides of each one.
  void SetUp() override { config::reset_settings(); }
  void TearDown() override { config::reset_settings(); }
};

TEST_F(SettingsTest, AbsentReadsAsEmptyText) {
  EXPECT_TRUE(MEGS_RAM.IsAbsent());
  EXPECT_STREQ(MEGS_RAM.Text(), "");
}

TEST_F(SettingsTest, StoreKeepsItsOwnCopyAndReplaces) {
  std::string text = "32";
  MEGS_RAM.Store(text.c_str());
  // Changing the source after the store would show through if only its pointer were kept.
  text = "99";
  EXPECT_STREQ(MEGS_RAM.Text(), "32");
  MEGS_RAM.Store(std::string_view("64"));
  EXPECT_STREQ(MEGS_RAM.Text(), "64");
  // Empty text is a value: it reads like an absent setting, but `IsAbsent` tells them apart.
  MEGS_RAM.Store("");
  EXPECT_FALSE(MEGS_RAM.IsAbsent());
  EXPECT_STREQ(MEGS_RAM.Text(), "");
}

TEST_F(SettingsTest, ResetMakesEverySettingAbsent) {
  for (const NamedSetting& named : kAllSettings) named.setting->Store("x");
  config::reset_settings();
  EXPECT_TRUE(present_settings().empty());
}

TEST_F(SettingsTest, FloppyStartValuesAreSixEmptyTexts) {
  config::store_floppy_start_values();
  const std::map<std::string, std::string> expected = {
      {"FLOPPY_A_FILE", ""}, {"FLOPPY_A_TYPE", ""}, {"FLOPPY_A_STATUS", ""},
      {"FLOPPY_B_FILE", ""}, {"FLOPPY_B_TYPE", ""}, {"FLOPPY_B_STATUS", ""},
  };
  EXPECT_EQ(present_settings(), expected);
}

}  // namespace
