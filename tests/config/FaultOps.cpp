/*
 * Collects the bare names of a folder's direct entries, without descending into subfolders.
 */
#include "FaultOps.h"

#include <filesystem>

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}
