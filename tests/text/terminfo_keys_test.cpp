// The keys of the terminals people use, as their own descriptions in the terminal database
// spell them once keypad-transmit mode is on: each key the editor names decodes as that
// key, through the description read as the editor reads it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "ui/kit/text/DescribedKeys.h"
#include "ui/kit/text/InputParser.h"
#include "ui/kit/text/Keys.h"

namespace {

using kit::text::Command;
using kit::text::InputParser;

struct NamedKey {
  const char* capability;
  Command command;
};

// Every key of the README that a description names.
const NamedKey kNamedKeys[] = {
    {"kcuu1", Command::kUp},          {"kcud1", Command::kDown},
    {"kcub1", Command::kLeft},        {"kcuf1", Command::kRight},
    {"khome", Command::kHome},        {"kend", Command::kEnd},
    {"kdch1", Command::kDelete},      {"kpp", Command::kPageUp},
    {"knp", Command::kPageDown},      {"kcbt", Command::kPrevious},
    {"kent", Command::kEnter},        {"kbs", Command::kBackspace},
    {"kf1", Command::kAbout},         {"kf6", Command::kNextPage},
    {"kLFT5", Command::kWordLeft},    {"kRIT5", Command::kWordRight},
    {"kPRV5", Command::kPreviousPage}, {"kNXT5", Command::kNextPage},
};

struct Terminal {
  const char* term;
  const char* shift_f6;  // the function key its Shift+F6 sends, or nullptr
  // The keys of kNamedKeys its description may lack (Debian 12's has none of them; a
  // later database may add some).
  std::set<std::string> lacking;
};

const Terminal kTerminals[] = {
    {"xterm", "kf18", {}},
    {"xterm-256color", "kf18", {}},
    {"st", "kf18", {"kcbt", "kent"}},
    {"st-256color", "kf18", {"kcbt", "kent"}},
    {"rxvt-unicode", "kf16", {}},
    {"rxvt-unicode-256color", "kf16", {}},
    {"screen", nullptr, {"kent", "kLFT5", "kRIT5", "kPRV5", "kNXT5"}},
    {"tmux", "kf18", {"kent"}},
    {"linux", "kf18", {"kent", "kLFT5", "kRIT5", "kPRV5", "kNXT5"}},
    {"vt100", nullptr,
     {"khome", "kend", "kdch1", "kpp", "knp", "kcbt", "kLFT5", "kRIT5", "kPRV5", "kNXT5"}},
    {"vt220", "kf18", {"khome", "kend", "kcbt", "kent", "kLFT5", "kRIT5", "kPRV5", "kNXT5"}},
};

// The description's strings, read straight from the database.
std::map<std::string, std::string> Strings(const char* term,
                                           const std::vector<std::string>& names) {
  std::map<std::string, std::string> strings;
  const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  if (::setupterm(term, output, &status) == OK) {
    for (const std::string& name : names) {
      const char* value = ::tigetstr(name.c_str());
      if (value != nullptr && value != reinterpret_cast<char*>(static_cast<intptr_t>(-1)))
        strings[name] = value;
    }
    ::del_curterm(cur_term);
  }
  ::close(output);
  return strings;
}

// What the bytes become, as one command; kNone for nothing, or for more than one input.
Command Decode(const std::vector<kit::text::DescribedKey>& keys, const std::string& bytes) {
  InputParser parser;
  parser.Describe(keys);
  parser.Feed(bytes);
  parser.Flush();
  const auto first = parser.Next();
  if (!first || parser.Next()) return Command::kNone;
  return kit::text::Translate(*first).command;
}

TEST(TerminfoKeys, EveryNamedKeyDecodesAsItsKey) {
  for (const Terminal& terminal : kTerminals) {
    const auto keys = kit::text::KeysOfTerminal(terminal.term);
    ASSERT_TRUE(keys.has_value()) << terminal.term << " is not in the terminal database";
    std::vector<std::string> names;
    for (const NamedKey& named : kNamedKeys) names.emplace_back(named.capability);
    if (terminal.shift_f6 != nullptr) names.emplace_back(terminal.shift_f6);
    const auto strings = Strings(terminal.term, names);
    for (const NamedKey& named : kNamedKeys) {
      const auto found = strings.find(named.capability);
      EXPECT_TRUE(found != strings.end() || terminal.lacking.count(named.capability) == 1)
          << terminal.term << " has no " << named.capability;
      if (found != strings.end()) {
        EXPECT_EQ(Decode(*keys, found->second), named.command)
            << terminal.term << " " << named.capability;
      }
    }
    if (terminal.shift_f6 != nullptr) {
      ASSERT_EQ(strings.count(terminal.shift_f6), 1u) << terminal.term;
      EXPECT_EQ(Decode(*keys, strings.at(terminal.shift_f6)), Command::kPreviousPage)
          << terminal.term << " Shift+F6";
    }
  }
}

// Where the description and the built-in forms disagree, the description wins; what
// neither names stays nothing, dropped whole.
TEST(TerminfoKeys, TheDescriptionComesFirst) {
  const struct {
    const char* term;
    std::string bytes;
    Command command;
  } cases[] = {
      {"st", "\x1B[P", Command::kNone},  // st's Delete outside keypad-transmit mode
      {"st", "\x1B[3~", Command::kDelete},
      {"xterm", "\x1B[P", Command::kNone},
      {"xterm", "\x1BOP", Command::kAbout},
      {"xterm", "\x1B[1;2P", Command::kAbout},  // Shift+F1
      {"rxvt-unicode", "\x1B[29~", Command::kPreviousPage},  // Shift+F6
      {"rxvt-unicode", "\x1B[18~", Command::kNone},  // F7
      {"rxvt-unicode", "\x1B[17~", Command::kNextPage},
      {"rxvt-unicode", "\x1B[99~", Command::kNone},
      {"linux", "\x1B\t", Command::kPrevious},  // its Shift+Tab
      {"vt100", "\x1BOu", Command::kNextPage},  // its F6 is a key of the keypad
  };
  for (const auto& c : cases) {
    const auto keys = kit::text::KeysOfTerminal(c.term);
    ASSERT_TRUE(keys.has_value()) << c.term;
    EXPECT_EQ(Decode(*keys, c.bytes), c.command) << c.term << " " << c.bytes.substr(1);
  }
  EXPECT_FALSE(kit::text::KeysOfTerminal("no-such-terminal").has_value());
}

// A described sequence that arrives a byte at a time waits for its end, and one that is
// broken off is dropped whole, as the built-in forms are.
TEST(TerminfoKeys, ADescribedSequenceWaitsForItsEnd) {
  const auto keys = kit::text::KeysOfTerminal("linux");
  ASSERT_TRUE(keys.has_value());
  InputParser parser;
  parser.Describe(*keys);
  for (char byte : std::string("\x1B[[A")) {
    EXPECT_FALSE(parser.Next().has_value());
    parser.Feed(std::string(1, byte));
  }
  const auto f1 = parser.Next();
  ASSERT_TRUE(f1.has_value());
  EXPECT_EQ(kit::text::Translate(*f1).command, Command::kAbout);
  parser.Feed("\x1B[[");
  EXPECT_FALSE(parser.Next().has_value());
  EXPECT_EQ(parser.Waiting(), InputParser::Wait::kSequence);
  parser.Feed("x");
  const auto after = parser.Next();
  EXPECT_FALSE(after.has_value()) << "a broken-off sequence typed something";
}

}  // namespace
