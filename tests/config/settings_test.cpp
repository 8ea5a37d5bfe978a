/*
 * Exercises the global settings, each either absent or holding a text that Number() converts on
 * request; they outlive a test, so the fixture resets them before and after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AllSettings.h"
#include "Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { config::reset_settings(); }
  void TearDown() override { config::reset_settings(); }
};

TEST_F(SettingsTest, AbsentReadsAsEmptyTextAndZero) {
  EXPECT_TRUE(MEGS_RAM.IsAbsent());
  EXPECT_STREQ(MEGS_RAM.Text(), "");
  EXPECT_EQ(MEGS_RAM.Number(), 0);
}

TEST_F(SettingsTest, StoreKeepsItsOwnCopyAndReplaces) {
  // `text` changes after the store, so a setting that merely pointed at it would now read 99.
  std::string text = "32";
  MEGS_RAM.Store(text.c_str());
  text = "99";
  EXPECT_STREQ(MEGS_RAM.Text(), "32");
  MEGS_RAM.Store(std::string_view("64"));
  EXPECT_STREQ(MEGS_RAM.Text(), "64");
  // A stored empty text counts as present; IsAbsent tells it from an absent one.
  MEGS_RAM.Store("");
  EXPECT_FALSE(MEGS_RAM.IsAbsent());
  EXPECT_STREQ(MEGS_RAM.Text(), "");
}

TEST_F(SettingsTest, NumberConvertsLikeStrtolBaseTen) {
  // A leading zero does not mean octal (010 is ten), and conversion stops at the first byte that
  // does not fit, so abc gives 0.
  const std::pair<const char*, long> cases[] = {
      {"306", 306}, {" 16", 16}, {"+3", 3}, {"-7", -7}, {"010", 10}, {"12abc", 12}, {"abc", 0},
  };
  for (const auto& [text, number] : cases) {
    HD_CYL.Store(text);
    EXPECT_EQ(HD_CYL.Number(), number) << text;
  }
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
