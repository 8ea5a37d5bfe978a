#pragma once
// A copy of the twenty-two settings, so that two readings can be compared and the store's
// invariants checked after any input.
#include <array>
#include <optional>
#include <string>

class SettingsSnapshot {
 public:
  static constexpr int kCount = 22;

  static SettingsSnapshot Take();

  bool operator==(const SettingsSnapshot& other) const = default;
  // Names the first setting that differs, with both values, or nothing.
  std::optional<std::string> FirstDifference(const SettingsSnapshot& other) const;
  // Describes the first broken invariant: a status other than "inserted" or "ejected", a
  // boot unit other than "a" or "c", a floppy type that is no table label, or a value
  // holding a ',' or '"', which the splitter never leaves in a field.
  std::optional<std::string> InvariantFault() const;

 private:
  std::array<std::optional<std::string>, kCount> values_;
};
