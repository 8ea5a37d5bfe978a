#pragma once
// Comparing the short texts of the resource file (directive names, attribute prefixes,
// status words) inline, a word at a time: the interpreter makes several such comparisons
// on every line, and a library call for each costs more than the comparison itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace config {

namespace compare_detail {
template <typename Word>
Word load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
}  // namespace compare_detail

// True when the `size` bytes at `a` and at `b` are equal. Reads no byte outside them: the
// last word of a text is read where it ends, overlapping the one before it.
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
  using compare_detail::load;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (load<std::uint64_t>(a + at) != load<std::uint64_t>(b + at)) return false;
    }
    return load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
  }
  if (size >= 4) {
    return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
           load<std::uint32_t>(a + size - 4) == load<std::uint32_t>(b + size - 4);
  }
  if (size == 0) return true;
  return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
}

inline bool same_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() && same_bytes(a.data(), b.data(), a.size());
}

inline bool has_prefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && same_bytes(text.data(), prefix.data(), prefix.size());
}

// True when `text` equals the zero-terminated `c_text`, compared as it is read rather
// than measured first: most table rows differ from the text at their first byte.
inline bool same_c_text(std::string_view text, const char* c_text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (c_text[i] == '\0' || c_text[i] != text[i]) return false;
  }
  return c_text[text.size()] == '\0';
}

}  // namespace config
