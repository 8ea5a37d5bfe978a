#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ImageSize.h"
#include "Tables.h"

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

}  // namespace
