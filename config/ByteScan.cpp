/*
 * Sorts up to 64 bytes of text into one bit mask per class by table lookup, and holds what the
 * header's inline vector forms rely on: the padded copy they fall back to, the wide form's
 * constants and the processor check that must precede its use. The table and the vector
 * comparisons define the classes separately, so a change to one must be made in the others.
 */
#include "ByteScan.h"

#include <array>
#include <cstring>

namespace config {

namespace {

enum ClassBit : std::uint8_t { kSpace = 1, kColon = 2, kComma = 4, kQuote = 8, kZero = 16 };

// The same classes as a table, for the portable form.
constexpr std::array<std::uint8_t, 256> kClassOf = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = kSpace;
  table[':'] = kColon;
  table[','] = kComma;
  table['"'] = kQuote;
  table[0] = kZero;
  return table;
}();

}  // namespace

ByteClasses classify_scalar(const char* text, std::size_t size) {
  if (size > kScanWindow) size = kScanWindow;
  ByteClasses classes;
  for (std::size_t i = 0; i < size; ++i) {
    // Plain char may be signed; without the cast a byte above 127 would give an index outside the
    // table.
    const unsigned bits = kClassOf[static_cast<unsigned char>(text[i])];
    // Widened to 64 bits before the shift, as i reaches 63. For "a: b", colon becomes 2 and space
    // 4.
    classes.space |= std::uint64_t{(bits & kSpace) != 0} << i;
    classes.colon |= std::uint64_t{(bits & kColon) != 0} << i;
    classes.comma |= std::uint64_t{(bits & kComma) != 0} << i;
    classes.quote |= std::uint64_t{(bits & kQuote) != 0} << i;
    classes.zero |= std::uint64_t{(bits & kZero) != 0} << i;
  }
  return classes;
}

ByteClasses classify_copy(const char* text, std::size_t size) {
  if (size > kScanWindow) size = kScanWindow;
  char window[kScanWindow];
  // 'a' is in no class, so the padding sets no bits. With all 64 bytes readable, classify never
  // calls back here.
  std::memset(window, 'a', sizeof window);
  std::memcpy(window, text, size);
  return classify(window, size, sizeof window);
}

#if defined(CONFIG_WIDE_SCAN)
namespace scan_detail {

namespace {
// Each half of the whitespace table, by low half of the byte.
constexpr char kSpaceByLowHalf[16] = {' ', 0, 0,    0,    0,    0,    0, 0,
                                      0,   '\t', '\n', '\v', '\f', '\r', 0, 0};

constexpr WideBytes wide_bytes_table() {
  WideBytes table{};
  for (int i = 0; i < 32; ++i) {
    // The shuffle looks up each 16-byte half separately, so both need the whole table.
    table.space[i] = kSpaceByLowHalf[i % 16];
    table.colon[i] = ':';
    table.comma[i] = ',';
    table.quote[i] = '"';
  }
  return table;
}
}  // namespace

constinit const WideBytes kWideBytes = wide_bytes_table();

}  // namespace scan_detail

bool has_wide_scan() {
  static const bool wide = [] {
    __builtin_cpu_init();
    // All three are required, since the wide form's target lets its code use any of them.
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("bmi") != 0 &&
           __builtin_cpu_supports("bmi2") != 0;
  }();
  return wide;
}
#endif

std::uint64_t special_mask(const char* text, std::size_t size, std::size_t readable) {
  return classify(text, size, readable).special();
}

std::uint64_t special_mask_scalar(const char* text, std::size_t size) {
  return classify_scalar(text, size).special();
}

}  // namespace config
