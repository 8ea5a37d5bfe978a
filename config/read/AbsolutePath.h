#pragma once
// A path as the reading notes it and the editor shows it: absolute, and no more.
#include <string>

namespace config {

// `path` made absolute from the working folder, without its "." parts and doubled or
// trailing slashes. A symbolic link is named, not followed, and ".." is kept: only the
// kernel knows where it leads past a link. As given when the working folder cannot be
// found.
std::string absolute_path(const std::string& path);

}  // namespace config
