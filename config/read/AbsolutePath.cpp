// AbsolutePath.h: a path made absolute.
#include "config/read/AbsolutePath.h"

#include <filesystem>

namespace config {

std::string absolute_path(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  std::filesystem::path shown;
  // Rebuilding the path part by part drops each "." and the empty part that a trailing slash
  // yields, so "/a/./b/" comes out as "/a/b".
  for (const std::filesystem::path& part : absolute)
    if (part != "." && !part.empty()) shown /= part;
  return shown.string();
}

}  // namespace config
