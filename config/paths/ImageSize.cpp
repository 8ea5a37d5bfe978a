/*
 * Translates between the size menu's labels or a geometry and the length of an image in bytes, in
 * both directions. The forward way looks a label up in the tables or multiplies the geometry
 * texts; the backward way looks for a matching table row first and then for a geometry that
 * divides the sectors evenly. Both directions of the disk calculation share one upper limit on the
 * number of sectors.
 */
#include "config/paths/ImageSize.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "config/settings/Tables.h"

namespace config {
namespace {

constexpr std::int64_t kProductLimit = std::numeric_limits<std::int32_t>::max();

// A text of decimal digits only, above zero and within the product's range.
std::optional<std::int64_t> positive_whole(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::int64_t value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    value = value * 10 + (*c - '0');
    // Checked after every digit, so `value` is within the limit before each multiplication and a
    // text of any length cannot overflow. "2147483648" is refused at its last digit, one above the
    // limit.
    if (value > kProductLimit) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return value;
}

// The geometry's product, when every factor is known and the product stays in range.
std::optional<std::int64_t> known_product(const char* cylinders, const char* heads,
                                          const char* sectors) {
  std::int64_t product = 1;
  for (const char* text : {cylinders, heads, sectors}) {
    const std::optional<std::int64_t> factor = positive_whole(text);
    if (!factor) return std::nullopt;
    product *= *factor;  // both at most 2^31: no overflow in 64 bits
    if (product > kProductLimit) return std::nullopt;
  }
  return product;
}

}  // namespace

std::optional<std::uint64_t> disk_image_bytes(std::string_view marked, const char* cylinders,
                                              const char* heads, const char* sectors) {
  // A table row decides alone; the three geometry texts are not looked at, and may be null.
  if (const DiskSize* size = disk_by_label(marked))
    return static_cast<std::uint64_t>(disk_product(*size)) * kSectorBytes;
  if (marked != kOtherDiskLabel) return std::nullopt;
  const std::optional<std::int64_t> product = known_product(cylinders, heads, sectors);
  if (!product) return std::nullopt;
  return static_cast<std::uint64_t>(*product) * kSectorBytes;
}

std::optional<DiskChoice> disk_choice_for(std::uint64_t bytes) {
  if (bytes == 0 || bytes % kSectorBytes != 0) return std::nullopt;
  const std::uint64_t sectors = bytes / kSectorBytes;
  if (sectors > static_cast<std::uint64_t>(kProductLimit)) return std::nullopt;
  // The first row in table order wins where several hold the same number of sectors.
  for (const DiskSize& row : kDiskSizes)
    if (static_cast<std::uint64_t>(disk_product(row)) == sectors)
      return DiskChoice{&row, {}};
  // The rows' heads and sectors, each in descending order: 16 heads and 63 sectors first.
  std::vector<std::uint32_t> heads, per_track;
  for (const DiskSize& row : kDiskSizes) {
    heads.push_back(static_cast<std::uint32_t>(std::strtoul(row.heads, nullptr, 10)));
    per_track.push_back(static_cast<std::uint32_t>(std::strtoul(row.sectors, nullptr, 10)));
  }
  for (std::vector<std::uint32_t>* list : {&heads, &per_track}) {
    std::sort(list->begin(), list->end(), std::greater<>());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // Sectors per track vary slowest, so every head count is tried with 63 before a smaller track
  // is. Without a matching row, 1,008,000 sectors divide by 16 * 63 = 1008 and give 1000
  // cylinders.
  for (const std::uint32_t spt : per_track)
    for (const std::uint32_t head : heads)
      if (sectors % (std::uint64_t{head} * spt) == 0)
        return DiskChoice{nullptr, {static_cast<std::uint32_t>(sectors / (head * spt)), head, spt}};
  return std::nullopt;
}

std::string with_thousands(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three, but not at the front: 1474560
    // has 6 left at index 1 and 3 left at index 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::optional<std::uint64_t> floppy_image_bytes(std::string_view marked) {
  const FloppyType* type = floppy_by_label(marked);
  if (type == nullptr) return std::nullopt;
  return type->image_bytes;
}

}  // namespace config
