#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/paths/ImageSize.h"
#include "config/settings/Tables.h"

namespace {

using namespace config;

// Every row of the size menu, "Other" with the geometry the file gave, and what is not a
// size at all.
TEST(ImageSizeTest, DiskImagesHaveTheMarkedGeometrysLength) {
  const struct {
    const char* marked;
    const char* cylinders;
    const char* heads;
    const char* sectors;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {" 10 MB", "", "", "", 10653696},
      {" 20 MB", "", "", "", 21411840},
      {" 30 MB", "1", "1", "1", 32117760},  // a row's own geometry, not the file's
      {" 46 MB", "", "", "", 49090560},
      {" 62 MB", "", "", "", 65454080},
      {"112 MB", "", "", "", 117504000},
      {"126 MB", "", "", "", 132120576},
      {"483 MB", "", "", "", 495452160},
      {"504 MB", "", "", "", 528482304},
      {"Other", "2000", "16", "63", 1032192000},
      {"Other", "0100", "2", "3", 307200},
      {"Other", "1", "1", "1", 512},
      {"Other", "2147483647", "1", "1", 2147483647ull * 512},
      {"Other", "", "", "", std::nullopt},           // no "diskc" line
      {"Other", "0", "16", "63", std::nullopt},
      {"Other", "abc", "16", "63", std::nullopt},
      {"Other", "615x", "4", "17", std::nullopt},     // what strtol would take
      {"Other", " 615", "4", "17", std::nullopt},
      {"Other", "-615", "4", "17", std::nullopt},
      {"Other", "+615", "4", "17", std::nullopt},
      {"Other", "65536", "32768", "1", std::nullopt},  // the product leaves 32 bits
      {"Other", "2147483648", "1", "1", std::nullopt},
      {"Other", "99999999999999999999999", "1", "1", std::nullopt},
      {"Size", "615", "4", "17", std::nullopt},
      {"", "615", "4", "17", std::nullopt},
      {" 10 MB ", "", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(disk_image_bytes(c.marked, c.cylinders, c.heads, c.sectors), c.bytes)
        << '"' << c.marked << "\" " << c.cylinders << '/' << c.heads << '/' << c.sectors;
  }
}

TEST(ImageSizeTest, FloppyImagesHaveTheMarkedTypesLength) {
  const struct {
    const char* marked;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"3.5\" 1.44 MB", 1474560},
      {"5.25\" 1.2 MB", 1228800},
      {"3.5\" 720 KB", 737280},
      {"", std::nullopt},  // no type marked
      {"Type", std::nullopt},
      {"3.5\" 1.44 mb", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(floppy_image_bytes(c.marked), c.bytes) << c.marked;
  // Each type's image is whole tracks of 512-byte sectors on 80 cylinders and 2 heads.
  for (const FloppyType& type : kFloppyTypes) EXPECT_EQ(type.image_bytes % (80 * 2 * 512), 0u);
}

// The size menu's choice for an existing image: its row, else a geometry for "Other" that
// gives exactly its length, else nothing.
TEST(DiskChoiceTest, AnImageGetsItsRowOrAGeometryOfExactlyItsLength) {
  const auto row_of = [](std::uint64_t bytes) -> std::string {
    const std::optional<config::DiskChoice> choice = config::disk_choice_for(bytes);
    return choice && choice->row != nullptr ? choice->row->label : "";
  };
  EXPECT_EQ(row_of(1024ull * 16 * 63 * 512), "504 MB");
  EXPECT_EQ(row_of(615ull * 6 * 17 * 512), " 30 MB");
  struct Case {
    std::uint64_t sectors;
    config::DiskGeometry geometry;
  } others[] = {
      {1000ull * 16 * 63, {1000, 16, 63}},  // 16 heads and 63 sectors divide it
      {7ull * 15 * 63, {7, 15, 63}},        // only 15 heads do
      {2ull * 6 * 17, {2, 6, 17}},          // only 17 sectors and 6 heads do
  };
  for (const Case& one : others) {
    const std::optional<config::DiskChoice> choice = config::disk_choice_for(one.sectors * 512);
    ASSERT_TRUE(choice) << one.sectors;
    EXPECT_EQ(choice->row, nullptr) << one.sectors;
    EXPECT_EQ(choice->geometry, one.geometry) << one.sectors;
  }
  EXPECT_FALSE(config::disk_choice_for(1000));        // no whole number of sectors
  EXPECT_FALSE(config::disk_choice_for(7919ull * 512));  // a prime number of sectors
  EXPECT_FALSE(config::disk_choice_for(0));
}

}  // namespace
