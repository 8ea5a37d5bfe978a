#pragma once
// How long a blank disk or floppy image must be for the settings the Hardware page shows,
// so that the emulator reads it with the layout the settings give.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace config {

inline constexpr std::uint64_t kSectorBytes = 512;

// The length of a hard-disk image for the marked size label: the row's cylinders times
// heads times sectors times 512. For "Other" the geometry texts of the file count, when
// all three are positive whole numbers whose product fits in 32 signed bits (the range in
// which the page compares products). Nothing when the geometry is not known.
std::optional<std::uint64_t> disk_image_bytes(std::string_view marked, const char* cylinders,
                                              const char* heads, const char* sectors);

struct DiskGeometry {
  std::uint32_t cylinders = 0, heads = 0, sectors = 0;
  bool operator==(const DiskGeometry&) const = default;
};

// The size menu's choice for an existing image of `bytes`: the row whose geometry holds
// exactly that many bytes, or else (row null) a geometry for "Other" that does: 16 heads
// and 63 sectors when they divide the image's sectors, else the first pair of the rows'
// heads and sectors that does, the most heads and sectors first. Nothing when the image is
// no whole number of sectors or no such geometry gives it.
struct DiskChoice {
  const struct DiskSize* row = nullptr;
  DiskGeometry geometry;
};
std::optional<DiskChoice> disk_choice_for(std::uint64_t bytes);

// A length in bytes as the user reads it: 1474560 as "1,474,560".
std::string with_thousands(std::uint64_t number);

// The length of a floppy image for the marked type label; nothing when no type is marked.
std::optional<std::uint64_t> floppy_image_bytes(std::string_view marked);

}  // namespace config
