#pragma once
// Puts the working directory and the environment variables a test changed back as they were.
#include <optional>
#include <string>
#include <vector>

class ScopedEnvironment {
 public:
  ScopedEnvironment();
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Chdir(const std::string& path);
  // Sets `name` to `value`, or unsets it when there is no value.
  void Set(const std::string& name, const std::optional<std::string>& value);

 private:
  std::string cwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
