/*
 * Joins target, mark, process number and role into one name, and parses such names back using the
 * same mark and role table.
 */
#include "StagingName.h"

#include <unistd.h>

#include <charconv>

#include "SiblingName.h"

namespace config {

namespace {
constexpr std::string_view kMark = ".vimborc-editor-";
// Indexed by the value of Staged, so the order must follow its enumerators.
constexpr std::string_view kRoles[] = {".new", ".old"};
}  // namespace

std::string staging_name(std::string_view target, Staged role, std::size_t limit) {
  const std::string suffix = std::string(kMark) + std::to_string(::getpid()) +
                             std::string(kRoles[static_cast<int>(role)]);
  return sibling_name(target, suffix, limit);
}

pid_t staging_process(std::string_view name) {
  // The last mark counts, as the target's own name may contain one.
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return 0;
  const std::string_view rest = name.substr(mark + kMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  // from_chars accepts a minus sign, so "-5" parses and is refused here.
  if (error != std::errc() || pid <= 0 || end == rest.data()) return 0;
  const std::string_view role(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
  for (const std::string_view known : kRoles) {
    if (role == known) return pid;
  }
  return 0;
}

}  // namespace config
