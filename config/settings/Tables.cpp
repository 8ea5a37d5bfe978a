// Tables.h: the vocabulary tables and their lookups.
#include "config/settings/Tables.h"

#include <cstdlib>

namespace config {

const std::array<FloppyType, 3> kFloppyTypes = {{
    {"1_44", "1_44=", "3.5\" 1.44 MB", 1474560},
    {"1_2", "1_2=", "5.25\" 1.2 MB", 1228800},
    {"720k", "720k=", "3.5\" 720 KB", 737280},
}};

const std::array<DiskSize, 9> kDiskSizes = {{
    {" 10 MB", "306", "4", "17"},
    {" 20 MB", "615", "4", "17"},
    {" 30 MB", "615", "6", "17"},
    {" 46 MB", "940", "6", "17"},
    {" 62 MB", "940", "8", "17"},
    {"112 MB", "900", "15", "17"},
    {"126 MB", "256", "16", "63"},
    {"483 MB", "1024", "15", "63"},
    {"504 MB", "1024", "16", "63"},
}};

const std::array<BootUnit, 2> kBootUnits = {{
    {"A: Floppy Drive", "a"},
    {"C: Hard Drive", "c"},
}};

const char* const kStatusInserted = "inserted";
const char* const kStatusEjected = "ejected";
const char* const kOtherDiskLabel = "Other";

namespace {

// The first row whose member selected by `key` equals `text`, or nullptr.
template <typename Row, std::size_t N, typename Key>
const Row* find_row(const std::array<Row, N>& table, Key key, std::string_view text) {
  for (const Row& row : table) {
    if (text == key(row)) return &row;
  }
  return nullptr;
}

// strtoll with base 10, reduced modulo 2^32 into int32 (C++20 defines that conversion).
// long long is 64 bits on every machine, so a text past 32 bits gives the same product on
// 32- and 64-bit machines; strtol would saturate where long is 32 bits.
std::int32_t to_int32(const char* text) {
  return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
}

// Multiplies in unsigned arithmetic, which wraps instead of overflowing, so the result is
// the two's-complement product of 32-bit signed integers without undefined behaviour.
std::int32_t multiply32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

const FloppyType* floppy_by_label(std::string_view label) {
  return find_row(kFloppyTypes, [](const FloppyType& row) { return row.label; }, label);
}

const DiskSize* disk_by_label(std::string_view label) {
  return find_row(kDiskSizes, [](const DiskSize& row) { return row.label; }, label);
}

const DiskSize* disk_by_product(std::int32_t product) {
  for (const DiskSize& row : kDiskSizes) {
    if (disk_product(row) == product) return &row;
  }
  return nullptr;
}

const BootUnit* boot_by_label(std::string_view label) {
  return find_row(kBootUnits, [](const BootUnit& row) { return row.label; }, label);
}

const BootUnit* boot_by_value(std::string_view value) {
  return find_row(kBootUnits, [](const BootUnit& row) { return row.value; }, value);
}

std::int32_t disk_product(const DiskSize& size) {
  return geometry_product(size.cylinders, size.heads, size.sectors);
}

std::int32_t geometry_product(const char* cylinders, const char* heads, const char* sectors) {
  return multiply32(multiply32(to_int32(cylinders), to_int32(heads)), to_int32(sectors));
}

}  // namespace config
