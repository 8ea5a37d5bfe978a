/*
 * Gives a test its own directory, made on construction and emptied and removed on destruction,
 * with helpers to write, read and examine files in it.
 */
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

TempDir::TempDir() {
  std::string name = (std::filesystem::temp_directory_path() / "config-test.XXXXXX").string();
  // mkdtemp replaces the X's inside `name` itself, so the real path is known only after this call.
  if (::mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << name;
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have made the directory read-only; the owner's rights come back first, or its
  // entries could not be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) ADD_FAILURE() << "could not write " << path;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "could not read " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

struct stat info_of(const std::string& path) {
  struct stat info {};
  // A failed stat fails the test but does not stop it.
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

config::FileIdentity identity_of(const std::string& path) {
  struct stat info {};
  // A failed stat is an answer here, not a test failure, so tests can ask about removed files.
  return ::stat(path.c_str(), &info) == 0 ? config::FileIdentity::Of(info) : config::FileIdentity{};
}

config::FileIdentity identity_of(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? config::FileIdentity::Of(info) : config::FileIdentity{};
}
