/*
 * Does the path arithmetic around a file dialog; the disk is only looked at, never changed. The
 * field's value is made absolute against `base` to find a start folder, file or new name, and
 * ChosenText goes the other way. The one shared state is the base folder, which callers read with
 * RelativeBase and pass in.
 */
#include "ui/kit/FileChoice.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

namespace kit {
namespace {

namespace fs = std::filesystem;

// Whether `path` is `folder` or lies below it, comparing whole components.
bool IsInside(const fs::path& path, const fs::path& folder) {
  const auto [folder_end, path_at] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  // Equal paths give false, as both iterators are then at their end. "/a/bc" is not inside "/a/b",
  // since the components differ.
  return folder_end == folder.end() && path_at != path.end();
}

// The lexical form without "." components and a trailing separator.
fs::path Tidy(std::string_view text) {
  fs::path path = fs::path(text).lexically_normal();
  // "/a/b/" ends in an empty component that would spoil the comparison in IsInside; the root "/"
  // has no relative part and stays.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// The value as an absolute path, a relative one counting from `base`.
fs::path Absolute(std::string_view value, std::string_view base) {
  fs::path path(value);
  return path.is_relative() ? fs::path(base) / path : path;
}

std::mutex base_mutex;
std::string base_folder;  // guarded by base_mutex; empty: the working directory

}  // namespace

void UseRelativeBase(std::string folder) {
  std::lock_guard hold(base_mutex);
  base_folder = std::move(folder);
}

std::string RelativeBase() {
  {
    std::lock_guard hold(base_mutex);
    if (!base_folder.empty()) return base_folder;
  }
  std::error_code error;
  // With `error` passed, a failure gives an empty path instead of an exception.
  return fs::current_path(error).string();
}

std::string ChooserFolder(std::string_view value, std::string_view base,
                          std::string_view home) {
  if (value.empty()) return std::string(home);
  const fs::path folder = Absolute(value, base).parent_path();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return std::string(home);
  return folder.string();
}

std::string ChooserFile(std::string_view value, std::string_view base) {
  if (value.empty()) return {};
  const fs::path path = Absolute(value, base);
  std::error_code error;
  return fs::is_regular_file(path, error) ? path.string() : std::string();
}

std::string NewFileName(std::string_view value, std::string_view base,
                        std::string_view suggested) {
  const fs::path path = Absolute(value, base);
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as taken; a failed look-up
  // also gives `suggested`.
  const bool free = !value.empty() && path.has_filename() &&
                    fs::symlink_status(path, error).type() == fs::file_type::not_found;
  return free ? path.filename().string() : std::string(suggested);
}

std::string NewFilePath(std::string_view value, std::string_view base,
                        std::string_view suggested) {
  return Absolute(value.empty() ? suggested : value, base).string();
}

std::string ChosenText(std::string_view chosen, std::string_view previous,
                       std::string_view base) {
  if (previous.empty() || fs::path(previous).is_absolute()) return std::string(chosen);
  const fs::path file = Tidy(chosen);
  const fs::path folder = Tidy(base);
  // With base "/work/", "/work/in/a.txt" becomes "in/a.txt", while "/other/a.txt" stays absolute.
  if (!file.is_absolute() || !IsInside(file, folder)) return std::string(chosen);
  return file.lexically_relative(folder).string();
}

}  // namespace kit
