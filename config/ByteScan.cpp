#include "ByteScan.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace config {

namespace {

// The same bytes as a table, for the portable form.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r', '\0', '"', ':', ','}) {
    table[c] = true;
  }
  return table;
}();

#if defined(__SSE2__)
// Sixteen bytes at a time: equal to one of ' ', '"', ':', ',' or zero, or within '\t'
// to '\r' (a byte minus '\t' that is at most 4 as an unsigned byte).
std::uint64_t mask16(const char* text) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  __m128i hit = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
  hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')));
  hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
  hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  const __m128i from_tab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8(4)), from_tab);
  hit = _mm_or_si128(hit, low);
  return static_cast<std::uint16_t>(_mm_movemask_epi8(hit));
}
#endif

}  // namespace

std::uint64_t special_mask_scalar(const char* text, std::size_t size) {
  if (size > kScanWindow) size = kScanWindow;
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < size; ++i) {
    mask |= std::uint64_t{kSpecial[static_cast<unsigned char>(text[i])]} << i;
  }
  return mask;
}

#if defined(__SSE2__)
// The bytes that may not all be read: classified through a plain-filled copy, so nothing
// past them is ever read.
namespace {
[[gnu::noinline]] std::uint64_t copied_mask(const char* text, std::size_t size) {
  char window[kScanWindow];
  std::memset(window, 'a', sizeof window);
  std::memcpy(window, text, size);
  return special_mask(window, size, sizeof window);
}
}  // namespace

// Sixteen bytes at a time, in place when they may be read.
std::uint64_t special_mask(const char* text, std::size_t size, std::size_t readable) {
  if (size > kScanWindow) size = kScanWindow;
  if (readable < ((size + 15) & ~std::size_t{15})) return copied_mask(text, size);
  std::uint64_t mask = mask16(text);
  if (size > 16) mask |= mask16(text + 16) << 16;
  if (size > 32) mask |= mask16(text + 32) << 32;
  if (size > 48) mask |= mask16(text + 48) << 48;
  return size == kScanWindow ? mask : mask & ((std::uint64_t{1} << size) - 1);
}
#else
std::uint64_t special_mask(const char* text, std::size_t size, std::size_t) {
  return special_mask_scalar(text, size);
}
#endif

}  // namespace config
