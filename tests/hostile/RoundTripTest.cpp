// Thousands of generated files: whatever the reading of one keeps, the editor saves, and
// reading the saved file back shows the same in every control and keeps the same lines.
#include <gtest/gtest.h>

#include "DirectiveGenerator.h"
#include "ResourceSandbox.h"
#include "RoundTrip.h"
#include "config/settings/Settings.h"
#include "SettingsSnapshot.h"
#include "config/settings/Tables.h"

namespace {

constexpr std::uint64_t kSeed = 7031;
constexpr int kFiles = 3000;

// How many files reached the branches the round trip must get through.
struct Reached {
  int floppy_lines = 0;
  int table_sizes = 0;
  int other_sizes = 0;
  int boot_units = 0;

  void Count(const config::ControlValues& values) {
    floppy_lines += values.floppy_a.path.size() >= 2 || values.floppy_b.path.size() >= 2;
    (values.disk_size_label == config::kOtherDiskLabel ? other_sizes : table_sizes)++;
    boot_units += values.boot_label.has_value();
  }
};

TEST(RoundTripTest, GeneratedFilesSurviveSavingAndReadingBack) {
  ResourceSandbox sandbox;
  DirectiveGenerator generator(kSeed);
  Reached reached;
  for (int i = 0; i < kFiles; ++i) {
    const std::string file = generator.File();
    sandbox.WriteWorkFile(file);
    ASSERT_EQ(ResourceSandbox::Read().result, config::ReadResult::kRead);
    const auto broken = SettingsSnapshot::Take().InvariantFault();
    ASSERT_FALSE(broken) << *broken << "\nfile " << i << ":\n" << file;
    reached.Count(controls_from_settings());
    const auto fault = round_trip_fault(sandbox, file);
    ASSERT_FALSE(fault) << *fault << "\nfile " << i << " as read:\n" << file;
  }
  // A generator that stopped reaching these would make the loop above prove little.
  EXPECT_GT(reached.floppy_lines, kFiles / 10);
  EXPECT_GT(reached.table_sizes, kFiles / 10);
  EXPECT_GT(reached.other_sizes, kFiles / 10);
  EXPECT_GT(reached.boot_units, kFiles / 10);
}

}  // namespace
