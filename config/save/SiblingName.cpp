#include "config/save/SiblingName.h"

#include <cstdint>
#include <cstdio>

namespace config {

namespace {

constexpr std::size_t kHashLength = 9;  // "~" and eight hex digits

// FNV-1a: small, and stable from one run to the next, so a target keeps its backup name.
std::uint32_t name_hash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The longest start of `name` of at most `length` bytes that does not end inside a UTF-8
// sequence.
std::string_view cut_at_character(std::string_view name, std::size_t length) {
  if (length >= name.size()) return name;
  while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  return name.substr(0, length);
}

}  // namespace

std::string sibling_name(std::string_view name, std::string_view suffix, std::size_t limit) {
  std::string result(name);
  if (name.size() + suffix.size() <= limit) return result.append(suffix);
  const std::size_t room = limit > suffix.size() + kHashLength ? limit - suffix.size() - kHashLength : 0;
  char hash[kHashLength + 1];
  std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(name_hash(name)));
  result = cut_at_character(name, room);
  return result.append(hash).append(suffix);
}

}  // namespace config
