#include "ui/kit/text/DescribedKeys.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kit::text {
namespace {

struct Named {
  const char* capability;
  KeyName key;
  unsigned modifiers;
};

// The keys the editor reads, by their capability names; the extended names (kLFT5 and the
// like) are the modified keys many descriptions add.
constexpr Named kNamed[] = {
    {"kcuu1", KeyName::kUp, 0},          {"kcud1", KeyName::kDown, 0},
    {"kcub1", KeyName::kLeft, 0},        {"kcuf1", KeyName::kRight, 0},
    {"khome", KeyName::kHome, 0},        {"kend", KeyName::kEnd, 0},
    {"kich1", KeyName::kInsert, 0},      {"kdch1", KeyName::kDelete, 0},
    {"kpp", KeyName::kPageUp, 0},        {"knp", KeyName::kPageDown, 0},
    {"kcbt", KeyName::kBackTab, 0},      {"kent", KeyName::kKeypadEnter, 0},
    {"kLFT5", KeyName::kLeft, kCtrl},    {"kRIT5", KeyName::kRight, kCtrl},
    {"kPRV5", KeyName::kPageUp, kCtrl},  {"kNXT5", KeyName::kPageDown, kCtrl},
    {"kLFT", KeyName::kLeft, kShift},    {"kRIT", KeyName::kRight, kShift},
    {"kHOM", KeyName::kHome, kShift},    {"kEND", KeyName::kEnd, kShift},
    {"kDC", KeyName::kDelete, kShift},   {"kPRV", KeyName::kPageUp, kShift},
    {"kNXT", KeyName::kPageDown, kShift},
};

// Past F12 the descriptions count modified function keys on: in groups of twelve for
// Shift, Ctrl, Ctrl+Shift, Alt and Alt+Shift where the keys carry a modifier parameter,
// or F11 to F20 as Shift+F1 to Shift+F10 in the rxvt family (whose F1 is ESC [ 11 ~ and
// whose list ends at F20). Elsewhere F13 and on are keys of their own.
constexpr unsigned kGroups[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
constexpr int kHighestFunctionKey = 63;
constexpr int kBuiltInFunctionKeys = 20;

const char* Capability(const char* name) {
  const char* value = ::tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(static_cast<intptr_t>(-1))
             ? nullptr
             : value;
}

std::string FunctionCapability(int number) { return "kf" + std::to_string(number); }

enum class Layout { kOwnKeys, kGroupsOfTwelve, kRxvt };

Layout FunctionLayout() {
  const char* f13 = Capability("kf13");
  if (f13 != nullptr && std::string_view(f13).find(';') != std::string_view::npos)
    return Layout::kGroupsOfTwelve;
  const char* f1 = Capability("kf1");
  if (f1 != nullptr && std::string_view(f1) == "\x1B[11~" && Capability("kf20") != nullptr &&
      Capability("kf21") == nullptr)
    return Layout::kRxvt;
  return Layout::kOwnKeys;
}

// The key a description's F`number` stands for, if the editor has a name for it.
std::optional<std::pair<KeyName, unsigned>> FunctionKeyOf(int number, Layout layout) {
  switch (layout) {
    case Layout::kGroupsOfTwelve:
      return std::pair{FunctionKey((number - 1) % 12 + 1), kGroups[(number - 1) / 12]};
    case Layout::kRxvt:
      if (number > kBuiltInFunctionKeys) return std::nullopt;
      if (number > 10) return std::pair{FunctionKey(number - 10), unsigned{kShift}};
      return std::pair{FunctionKey(number), 0u};
    case Layout::kOwnKeys:
      if (number > kBuiltInFunctionKeys) return std::nullopt;
      return std::pair{FunctionKey(number), 0u};
  }
  return std::nullopt;
}

void Add(std::vector<DescribedKey>& keys, const char* bytes, KeyName key, unsigned modifiers) {
  if (bytes == nullptr || bytes[0] != '\x1B' || bytes[1] == '\0') return;
  keys.push_back({bytes, key, modifiers});
}

}  // namespace

std::vector<DescribedKey> KeysOfDescription() {
  std::vector<DescribedKey> keys;
  for (const Named& named : kNamed)
    Add(keys, Capability(named.capability), named.key, named.modifiers);
  const Layout layout = FunctionLayout();
  for (int number = 1; number <= kHighestFunctionKey; ++number) {
    const auto key = FunctionKeyOf(number, layout);
    if (key) Add(keys, Capability(FunctionCapability(number).c_str()), key->first, key->second);
  }
  return keys;
}

std::optional<std::vector<DescribedKey>> KeysOfTerminal(const char* term) {
  const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  TERMINAL* before = cur_term;
  if (::setupterm(term, output, &status) != OK) {
    if (output >= 0) ::close(output);
    return std::nullopt;
  }
  std::vector<DescribedKey> keys = KeysOfDescription();
  ::del_curterm(cur_term);
  ::set_curterm(before);
  if (output >= 0) ::close(output);
  return keys;
}

}  // namespace kit::text
