// HOME values at the edges: the home candidate is HOME, "/" and ".vimborc", however long
// HOME is and even when it is empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ResourceSandbox.h"

namespace {

struct HomeCase {
  const char* name;
  std::string home;
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class HomeTest : public ::testing::TestWithParam<HomeCase> {
 protected:
  ResourceSandbox sandbox_;  // restores HOME afterwards
};

TEST_P(HomeTest, TheHomeCandidateIsNamedWhole) {
  const std::string candidate = GetParam().home + "/.vimborc";
  if (::access(candidate.c_str(), F_OK) == 0) GTEST_SKIP() << candidate << " exists here";
  ::setenv("HOME", GetParam().home.c_str(), 1);
  const ResourceSandbox::Reading reading = ResourceSandbox::Read();
  EXPECT_EQ(reading.result, config::ReadResult::kNoFile);
  EXPECT_EQ(reading.messages, "could not open file '.vimborc', trying home directory.\n"
                              "could not open file '" + candidate + "'.\n");
  EXPECT_EQ(config::vimborc_path, candidate);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HomeTest,
    ::testing::Values(HomeCase{"ten_thousand_characters", "/" + std::string(9'999, 'h')},
                      HomeCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
