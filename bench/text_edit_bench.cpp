// What one key costs in a text-mode field as its value grows: moving, typing, deleting and
// showing the value in a 40-cell field, for values of 5,000 to 50,000 characters (plain,
// and with a combining mark on every other letter). Prints microseconds a key; a cost that
// grows with the length, not with its square, keeps the figures in proportion.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>

#include "ui/kit/text/LineEdit.h"

namespace {

using kit::text::LineEdit;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 40;
constexpr int kKeys = 200;

struct Key {
  const char* name;
  void (*press)(LineEdit&);
};

// Each key followed by the redraw that shows it, as in the editor.
const Key kKeysPressed[] = {
    {"End from the start", [](LineEdit& e) { e.Home(); e.Show(kWidth); e.End(); }},
    {"Home from the end", [](LineEdit& e) { e.End(); e.Show(kWidth); e.Home(); }},
    {"Left", [](LineEdit& e) { e.Left(); }},
    {"Right", [](LineEdit& e) { e.Right(); }},
    {"Ctrl+Left", [](LineEdit& e) { e.WordLeft(); }},
    {"a character typed", [](LineEdit& e) { e.Insert("x"); }},
    {"Backspace", [](LineEdit& e) { e.Backspace(); }},
    {"a click in the field", [](LineEdit& e) { e.ClickAt(kWidth / 2); }},
};

std::string Value(size_t characters, bool marks) {
  std::string value;
  for (size_t i = 0; i < characters; ++i) {
    value += static_cast<char>('a' + i % 26);
    if (marks && i % 2 == 1) value += "\xCC\x81";  // a combining acute accent
  }
  return value;
}

double MicrosecondsPerKey(const Key& key, const std::string& value) {
  LineEdit edit;
  edit.Reset(value);
  for (size_t i = 0; i < value.size() / 2; ++i) edit.Right();  // from the middle
  edit.Show(kWidth);
  const auto start = Clock::now();
  for (int i = 0; i < kKeys; ++i) {
    key.press(edit);
    edit.Show(kWidth);
  }
  const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
  return spent.count() / kKeys;
}

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const size_t lengths[] = {5000, 20000, 50000};
  for (const bool marks : {false, true}) {
    std::printf("%s values, microseconds a key (with its redraw) at", marks ? "marked" : "plain");
    for (size_t length : lengths) std::printf(" %8zu", length);
    std::printf(" characters\n");
    for (const Key& key : kKeysPressed) {
      std::printf("  %-24s", key.name);
      for (size_t length : lengths)
        std::printf(" %8.2f", MicrosecondsPerKey(key, Value(length, marks)));
      std::printf("\n");
    }
  }
  return 0;
}
