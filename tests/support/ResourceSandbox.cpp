/*
 * Points the working directory and HOME at a fresh temporary tree, so that reading resource files
 * does not touch the user's own. The constructor builds the tree, remembers the old values and
 * switches over; the destructor switches back and deletes the tree. In between, the write and
 * remove methods arrange the candidate files and Read parses them from the start state. Both
 * values belong to the whole process, so sandboxes whose lifetimes overlap must end in the reverse
 * order of their creation.
 */
#include "ResourceSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "config/settings/Settings.h"

namespace {

[[noreturn]] void give_up(const char* what, const std::string& path) {
  std::fprintf(stderr, "resource sandbox: cannot %s '%s'\n", what, path.c_str());
  std::abort();
}

std::string make_root() {
  std::string pattern =
      std::filesystem::temp_directory_path().string() + "/resource-sandbox-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) give_up("create", pattern);
  return pattern;
}

void make_directory(const std::string& path) {
  std::error_code error;
  // This is false for a directory that already exists too, so that also counts as a failure.
  if (!std::filesystem::create_directory(path, error)) give_up("create", path);
}

void remove_path(const std::string& path) {
  std::error_code error;
  // A path that does not exist is no error here.
  std::filesystem::remove_all(path, error);
  if (error) give_up("remove", path);
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  // Checked after close, because buffered bytes may fail to reach the file only then.
  if (!out) give_up("write", path);
}

// work_ and home_ are built from root_, so root_ must stay declared before them.
ResourceSandbox::ResourceSandbox()
    : root_(make_root()),
      work_(root_ + "/work"),
      home_(root_ + "/home"),
      old_cwd_(std::filesystem::current_path().string()) {
  make_directory(work_);
  make_directory(home_);
  // Copied before setenv replaces the value. An unset HOME stays empty here, which tells the
  // destructor to unset it again.
  if (const char* home = std::getenv("HOME")) old_home_ = home;
  if (::chdir(work_.c_str()) != 0) give_up("enter", work_);
  ::setenv("HOME", home_.c_str(), 1);
}

ResourceSandbox::~ResourceSandbox() {
  // The process leaves the tree before it is removed.
  if (::chdir(old_cwd_.c_str()) != 0) give_up("return to", old_cwd_);
  if (old_home_) {
    ::setenv("HOME", old_home_->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  remove_path(root_);
}

void ResourceSandbox::WriteWorkFile(std::string_view content) const {
  write_whole_file(WorkFile(), content);
}

void ResourceSandbox::WriteHomeFile(std::string_view content) const {
  write_whole_file(HomeFile(), content);
}

void ResourceSandbox::RemoveWorkFile() const { remove_path(WorkFile()); }

void ResourceSandbox::RemoveHomeFile() const { remove_path(HomeFile()); }

ResourceSandbox::Reading ResourceSandbox::Read() {
  config::reset_settings();
  config::store_floppy_start_values();
  std::ostringstream err;
  const config::ReadResult result = config::parse_vimborc(err);
  return {result, err.str()};
}
