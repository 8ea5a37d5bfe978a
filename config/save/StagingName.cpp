/*
 * Builds staging names and takes them apart again. staging_name hangs the mark, the pid, random
 * hex digits and a role behind the target's name, and staging_mark reads those pieces back in the
 * same order. Both use kMark and kRoles, but the separators and the hex form are written out in
 * each, so a change to the format has to be made on both sides.
 */
#include "config/save/StagingName.h"

#include <sys/random.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#include "config/save/SiblingName.h"

namespace config {

namespace {
constexpr std::string_view kMark = ".vimborc-editor-";
// Indexed by the value of Staged, so the order must be that of the enum: kOld is 1 and gives
// ".old".
constexpr std::string_view kRoles[] = {".new", ".old", ".pending"};

// 64 bits from the kernel's random source; where it cannot give them, from a generator
// seeded by the time and the address space, which is still not guessable from the pid.
std::uint64_t random_part() {
  std::uint64_t value = 0;
  // GRND_NONBLOCK makes the call fail, not wait, while the kernel's source is not ready yet.
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == sizeof value) return value;
  static std::mt19937_64 fallback(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      reinterpret_cast<std::uintptr_t>(&value));
  return fallback();
}

bool is_hex(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}
}  // namespace

std::string staging_name(std::string_view target, Staged role, std::size_t limit) {
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(random_part()));
  const std::string suffix = std::string(kMark) + std::to_string(::getpid()) + "-" + random +
                             std::string(kRoles[static_cast<int>(role)]);
  // Only the target's part is ever cut; the suffix stays whole, so staging_mark can still read a
  // shortened name.
  return sibling_name(target, suffix, limit);
}

std::optional<StagingMark> staging_mark(std::string_view name) {
  // The last mark counts, as the target's own name may contain one.
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view rest = name.substr(mark + kMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  // from_chars accepts a minus sign, hence the test of the sign; a number too large for pid_t
  // comes back as an error.
  if (error != std::errc() || pid <= 0 || end == rest.data()) return std::nullopt;
  std::string_view tail(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
  if (tail.empty() || tail.front() != '-') return std::nullopt;
  const std::size_t dot = tail.find('.');
  // In "-00ab.new" the dot is at 5, so the four characters after the dash are checked.
  if (dot == std::string_view::npos || !is_hex(tail.substr(1, dot - 1))) return std::nullopt;
  const std::string_view role = tail.substr(dot);
  for (int known = 0; known < static_cast<int>(std::size(kRoles)); ++known) {
    if (role == kRoles[known]) return StagingMark{pid, static_cast<Staged>(known)};
  }
  return std::nullopt;
}

pid_t staging_process(std::string_view name) {
  const std::optional<StagingMark> mark = staging_mark(name);
  return mark ? mark->pid : 0;
}

}  // namespace config
