#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteScan.h"

namespace {

// The vector form agrees with the table form for every byte value at every position of a
// window, for every size, read in place or through a copy.
TEST(ByteScanTest, BothFormsAgreeOnEveryByteEverywhere) {
  std::string window(2 * config::kScanWindow, 'p');
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < config::kScanWindow; ++at) {
      window[at] = static_cast<char>(value);
      for (std::size_t size = 0; size <= config::kScanWindow; ++size) {
        const std::uint64_t expected = config::special_mask_scalar(window.data(), size);
        ASSERT_EQ(config::special_mask(window.data(), size, window.size()), expected)
            << value << " at " << at << " size " << size;
        ASSERT_EQ(config::special_mask(window.data(), size, size), expected)
            << value << " at " << at << " size " << size;
      }
      window[at] = 'p';
    }
  }
}

// Each class on its own, not only their union: every vector form the processor can run,
// in place and through a copy, gives every mask the table form gives, for every byte
// value at every position.
TEST(ByteScanTest, EveryFormAgreesOnEveryClass) {
  using Classify = config::ByteClasses (*)(const char*, std::size_t, std::size_t);
  std::vector<Classify> forms = {config::classify};
#if defined(CONFIG_WIDE_SCAN)
  if (config::has_wide_scan()) forms.push_back(config::classify_wide);
#endif
  std::string window(2 * config::kScanWindow, 'p');
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < config::kScanWindow; ++at) {
      window[at] = static_cast<char>(value);
      for (std::size_t size : {at, at + 1, config::kScanWindow}) {
        const config::ByteClasses expected = config::classify_scalar(window.data(), size);
        for (std::size_t form = 0; form < forms.size(); ++form) {
          ASSERT_EQ(forms[form](window.data(), size, window.size()), expected)
              << "form " << form << ": " << value << " at " << at << " size " << size;
          ASSERT_EQ(forms[form](window.data(), size, size), expected)
              << "form " << form << ": " << value << " at " << at << " size " << size;
        }
      }
      window[at] = 'p';
    }
  }
}

TEST(ByteScanTest, SortsEachSpecialByteIntoItsClass) {
  const std::string text = std::string("a b\tc\"d:e,f\rg") + '\0' + "\v\f\n\x85";
  const config::ByteClasses classes = config::classify_scalar(text.data(), text.size());
  const auto marked = [&](std::uint64_t mask) {
    std::string marks;
    for (std::size_t i = 0; i < text.size(); ++i) marks += (mask >> i & 1) ? '^' : '.';
    return marks;
  };
  EXPECT_EQ(marked(classes.space), ".^.^.......^..^^^.");
  EXPECT_EQ(marked(classes.quote), ".....^............");
  EXPECT_EQ(marked(classes.colon), ".......^..........");
  EXPECT_EQ(marked(classes.comma), ".........^........");
  EXPECT_EQ(marked(classes.zero), ".............^....");
}

TEST(ByteScanTest, MarksExactlyTheBytesThatMatterToSplitting) {
  const std::string text = "a b\tc\"d:e,f\rg\vh\fi\nj\x85k\xa0l;m=";
  std::string with_zero = text + std::string(1, '\0') + "n";
  const std::uint64_t mask = config::special_mask_scalar(with_zero.data(), with_zero.size());
  std::string marked;
  for (std::size_t i = 0; i < with_zero.size(); ++i) marked += (mask >> i & 1) ? '^' : '.';
  EXPECT_EQ(marked, ".^.^.^.^.^.^.^.^.^........^.");
}

}  // namespace
