#pragma once
// Finds, in one pass over a piece of a line, the bytes that matter to splitting it: the
// six whitespace characters of the C locale, '"', ':', ',' and the zero byte, each class in
// its own mask. The splitter then visits only those bytes and moves the runs between them
// whole, or, for a short line without quotes, finds every field from the masks alone.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define CONFIG_WIDE_SCAN 1
#include <immintrin.h>
#endif

namespace config {

// The most bytes one mask covers.
constexpr std::size_t kScanWindow = 64;

// Bit i of a mask stands for byte i of the window.
struct ByteClasses {
  std::uint64_t space = 0;  // ' ', '\t', '\n', '\v', '\f', '\r'
  std::uint64_t colon = 0;
  std::uint64_t comma = 0;
  std::uint64_t quote = 0;
  std::uint64_t zero = 0;

  std::uint64_t special() const { return space | colon | comma | quote | zero; }
  // The same with the bits from `size` on cleared.
  ByteClasses Before(std::size_t size) const {
    if (size >= kScanWindow) return *this;
    const std::uint64_t keep = (std::uint64_t{1} << size) - 1;
    return {space & keep, colon & keep, comma & keep, quote & keep, zero & keep};
  }
  bool operator==(const ByteClasses&) const = default;
};

// The classes of text[i] for i below `size` (at most kScanWindow); higher bits are clear.
// `readable` (at least `size`) is how many bytes from `text` on may be read: with the
// whole window readable, the bytes are classified in place, otherwise through a copy. The
// vector form is used where the processor has one; both forms give the same classes for
// every input.
ByteClasses classify(const char* text, std::size_t size, std::size_t readable);
ByteClasses classify_scalar(const char* text, std::size_t size);
// The same through a plain-filled copy, so nothing past the `size` bytes is read.
ByteClasses classify_copy(const char* text, std::size_t size);

// Bit i is set when text[i] is of any class: the union of the masks above.
std::uint64_t special_mask(const char* text, std::size_t size, std::size_t readable);
std::uint64_t special_mask_scalar(const char* text, std::size_t size);

#if defined(__SSE2__)
namespace scan_detail {

inline std::uint64_t bits16(__m128i hit, std::size_t at) {
  return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hit))} << at;
}

// Sixteen bytes at `text`, which stand at `at` in the window. Whitespace is ' ' or within
// '\t' to '\r' (a byte minus '\t' that is at most 4 as an unsigned byte).
inline void add16(ByteClasses& classes, const char* text, std::size_t at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const __m128i from_tab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8(4)), from_tab);
  classes.space |= bits16(_mm_or_si128(low, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))), at);
  classes.colon |= bits16(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')), at);
  classes.comma |= bits16(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), at);
  classes.quote |= bits16(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), at);
  classes.zero |= bits16(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), at);
}

}  // namespace scan_detail

// Sixteen bytes at a time, in place when they may be read. Inline, so that the splitter
// keeps the masks in registers.
inline ByteClasses classify(const char* text, std::size_t size, std::size_t readable) {
  if (size > kScanWindow) size = kScanWindow;
  if (readable < ((size + 15) & ~std::size_t{15})) return classify_copy(text, size);
  ByteClasses classes;
  for (std::size_t at = 0; at < size; at += 16) scan_detail::add16(classes, text + at, at);
  return classes.Before(size);
}
#else
inline ByteClasses classify(const char* text, std::size_t size, std::size_t) {
  return classify_scalar(text, size);
}
#endif

#if defined(CONFIG_WIDE_SCAN)
// True when the processor (and the system) can run the wide form below, and the bit
// instructions that go with it (tzcnt, bzhi and their kin, which spare a field's bounds
// the checks for zero); asked once.
bool has_wide_scan();

// The instruction sets the wide form's code may use.
#define CONFIG_WIDE_TARGET gnu::target("avx2,bmi,bmi2")

namespace scan_detail {

// The thirty-two bytes the wide form compares with, defined apart from this header: the
// compiler then compares with them where they lie, where it would build each one anew on
// every call from a constant it can see.
struct alignas(32) WideBytes {
  // The six whitespace bytes have distinct low halves (' ' 0, '\t' to '\r' 9 to 13): a
  // byte is whitespace when it equals the entry its low half picks from this table. The
  // other entries hold zero, which no byte with their low half equals, and a byte above
  // 127 picks zero, which it does not equal either.
  char space[32];
  char colon[32];
  char comma[32];
  char quote[32];
};
extern const WideBytes kWideBytes;

[[CONFIG_WIDE_TARGET]] inline __m256i wide_bytes(const char (&bytes)[32]) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

[[CONFIG_WIDE_TARGET]] inline std::uint64_t bits32(__m256i hit, std::size_t at) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(hit))} << at;
}

[[CONFIG_WIDE_TARGET]] inline void add32(ByteClasses& classes, const char* text,
                                          std::size_t at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
  const __m256i space =
      _mm256_cmpeq_epi8(_mm256_shuffle_epi8(wide_bytes(kWideBytes.space), bytes), bytes);
  classes.space |= bits32(space, at);
  classes.colon |= bits32(_mm256_cmpeq_epi8(bytes, wide_bytes(kWideBytes.colon)), at);
  classes.comma |= bits32(_mm256_cmpeq_epi8(bytes, wide_bytes(kWideBytes.comma)), at);
  classes.quote |= bits32(_mm256_cmpeq_epi8(bytes, wide_bytes(kWideBytes.quote)), at);
  classes.zero |= bits32(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()), at);
}

}  // namespace scan_detail

// The same classes as classify, thirty-two bytes at a time, for a processor where
// has_wide_scan(). Most lines fit one such piece.
[[CONFIG_WIDE_TARGET]] inline ByteClasses classify_wide(const char* text, std::size_t size,
                                                         std::size_t readable) {
  if (size > kScanWindow) size = kScanWindow;
  if (readable < ((size + 31) & ~std::size_t{31})) return classify_copy(text, size);
  ByteClasses classes;
  if (size == 0) return classes;
  scan_detail::add32(classes, text, 0);
  if (size > 32) scan_detail::add32(classes, text + 32, 32);
  return classes.Before(size);
}
#endif

}  // namespace config
