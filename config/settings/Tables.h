#pragma once
// The vocabulary shared by the file and the editor: floppy types, hard-disk sizes, boot
// units and status words. Every direction of translation is a lookup over one table.
#include <array>
#include <cstdint>
#include <string_view>

namespace config {

struct FloppyType {
  const char* keyword;  // "1_44"
  const char* prefix;   // "1_44=": the attribute that selects it in the file
  const char* label;    // "3.5\" 1.44 MB": what the editor shows
  std::uint64_t image_bytes;  // 1474560: the length of a blank image of this type
};

struct DiskSize {
  const char* label;  // " 10 MB"
  const char* cylinders;
  const char* heads;
  const char* sectors;
};

struct BootUnit {
  const char* label;  // "A: Floppy Drive"
  const char* value;  // "a"
};

extern const std::array<FloppyType, 3> kFloppyTypes;  // in menu order
extern const std::array<DiskSize, 9> kDiskSizes;      // in menu order
extern const std::array<BootUnit, 2> kBootUnits;      // in menu order
extern const char* const kStatusInserted;             // "inserted"
extern const char* const kStatusEjected;              // "ejected"
extern const char* const kOtherDiskLabel;             // "Other": no table row, no geometry

// Lookups compare whole text, letter case included; each gives nullptr when nothing matches.
const FloppyType* floppy_by_label(std::string_view label);
const DiskSize* disk_by_label(std::string_view label);
const DiskSize* disk_by_product(std::int32_t product);
const BootUnit* boot_by_label(std::string_view label);
const BootUnit* boot_by_value(std::string_view value);

// Cylinders times heads times sectors, in 32-bit arithmetic.
std::int32_t disk_product(const DiskSize& size);
// The product of three setting texts converted as strtoll with base 10 (an empty text is 0).
std::int32_t geometry_product(const char* cylinders, const char* heads, const char* sectors);

}  // namespace config
