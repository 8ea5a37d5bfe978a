/*
 * Remembers the working directory at construction and a variable's old value at each Set, and
 * restores both on destruction.
 */
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

void set_variable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment() : cwd_(std::filesystem::current_path().string()) {}

ScopedEnvironment::~ScopedEnvironment() {
  std::filesystem::current_path(cwd_);
  // Newest first, so a variable set twice ends with its oldest saved value.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) set_variable(it->first, it->second);
}

void ScopedEnvironment::Chdir(const std::string& path) { std::filesystem::current_path(path); }

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  const char* old = ::getenv(name.c_str());
  // Copied before the change, because setenv may invalidate the pointer getenv gave.
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  set_variable(name, value);
}
