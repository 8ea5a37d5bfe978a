#include "ui/kit/FileChoice.h"

#include <algorithm>
#include <filesystem>

namespace kit {
namespace {

namespace fs = std::filesystem;

// Whether `path` is `folder` or lies below it, comparing whole components.
bool IsInside(const fs::path& path, const fs::path& folder) {
  const auto [folder_end, path_at] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end() && path_at != path.end();
}

// The lexical form without "." components and a trailing separator.
fs::path Tidy(std::string_view text) {
  fs::path path = fs::path(text).lexically_normal();
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// The value as an absolute path, a relative one counting from `working_dir`.
fs::path Absolute(std::string_view value, std::string_view working_dir) {
  fs::path path(value);
  return path.is_relative() ? fs::path(working_dir) / path : path;
}

}  // namespace

std::string ChooserFolder(std::string_view value, std::string_view working_dir,
                          std::string_view home) {
  if (value.empty()) return std::string(home);
  const fs::path folder = Absolute(value, working_dir).parent_path();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return std::string(home);
  return folder.string();
}

std::string ChooserFile(std::string_view value, std::string_view working_dir) {
  if (value.empty()) return {};
  const fs::path path = Absolute(value, working_dir);
  std::error_code error;
  return fs::is_regular_file(path, error) ? path.string() : std::string();
}

std::string NewFileName(std::string_view value, std::string_view working_dir,
                        std::string_view suggested) {
  const fs::path path = Absolute(value, working_dir);
  std::error_code error;
  const bool free = !value.empty() && path.has_filename() &&
                    fs::symlink_status(path, error).type() == fs::file_type::not_found;
  return free ? path.filename().string() : std::string(suggested);
}

std::string NewFilePath(std::string_view value, std::string_view working_dir,
                        std::string_view suggested) {
  return Absolute(value.empty() ? suggested : value, working_dir).string();
}

std::string ChosenText(std::string_view chosen, std::string_view previous,
                       std::string_view working_dir) {
  if (previous.empty() || fs::path(previous).is_absolute()) return std::string(chosen);
  const fs::path file = Tidy(chosen);
  const fs::path folder = Tidy(working_dir);
  if (!file.is_absolute() || !IsInside(file, folder)) return std::string(chosen);
  return file.lexically_relative(folder).string();
}

}  // namespace kit
