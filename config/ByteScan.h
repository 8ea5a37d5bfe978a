#pragma once
// Finds, in one pass over a piece of a line, the bytes that matter to splitting it: the
// six whitespace characters of the C locale, '"', ':', ',' and the zero byte. The splitter
// then visits only those bytes and moves the runs between them whole.
#include <cstddef>
#include <cstdint>

namespace config {

// The most bytes one mask covers.
constexpr std::size_t kScanWindow = 64;

// Bit i is set when text[i] matters to splitting, for i below `size` (at most
// kScanWindow); higher bits are clear. `readable` (at least `size`) is how many bytes from
// `text` on may be read: with a whole window readable, the bytes are classified in place,
// otherwise through a copy. The vector form is used where the processor has one; both
// forms give the same mask for every input.
std::uint64_t special_mask(const char* text, std::size_t size, std::size_t readable);
std::uint64_t special_mask_scalar(const char* text, std::size_t size);

}  // namespace config
