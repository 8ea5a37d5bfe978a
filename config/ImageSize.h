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

// A length in bytes as the user reads it: 1474560 as "1,474,560".
std::string with_thousands(std::uint64_t number);

// The length of a floppy image for the marked type label; nothing when no type is marked.
std::optional<std::uint64_t> floppy_image_bytes(std::string_view marked);

}  // namespace config
