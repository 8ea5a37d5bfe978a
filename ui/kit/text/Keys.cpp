#include "ui/kit/text/Keys.h"

#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

// Control characters; raw mode hands Ctrl+C and Ctrl+Z over as characters too.
struct Control {
  char32_t code;
  Command command;
};
constexpr Control kControls[] = {
    {'\t', Command::kNext},         {'\r', Command::kEnter},
    {'\n', Command::kEnter},        {0x1B, Command::kEscape},
    {0x03, Command::kInterrupt},    {0x1A, Command::kSuspend},
    {0x7F, Command::kBackspace},    {0x08, Command::kBackspace},
    {0x01, Command::kHome},         {0x05, Command::kEnd},
    {0x04, Command::kDelete},       {0x15, Command::kKillToStart},
    {0x0B, Command::kKillToEnd},    {0x17, Command::kDeleteWordBefore},
    {0x0E, Command::kNewFile},      {0x07, Command::kSuggestion},
};

// Keys with modifiers. A key pressed with modifiers that have no line of their own means
// what it means with Ctrl alone, if that has a line, else what it means without them.
struct Named {
  KeyName key;
  unsigned modifiers;
  Command command;
};
constexpr Named kNamed[] = {
    {KeyName::kUp, 0, Command::kUp},
    {KeyName::kDown, 0, Command::kDown},
    {KeyName::kLeft, 0, Command::kLeft},
    {KeyName::kRight, 0, Command::kRight},
    {KeyName::kLeft, kCtrl, Command::kWordLeft},
    {KeyName::kRight, kCtrl, Command::kWordRight},
    {KeyName::kHome, 0, Command::kHome},
    {KeyName::kEnd, 0, Command::kEnd},
    {KeyName::kDelete, 0, Command::kDelete},
    {KeyName::kPageUp, 0, Command::kPageUp},
    {KeyName::kPageDown, 0, Command::kPageDown},
    {KeyName::kPageUp, kCtrl, Command::kPreviousPage},
    {KeyName::kPageDown, kCtrl, Command::kNextPage},
    {KeyName::kBackTab, 0, Command::kPrevious},
    {KeyName::kKeypadEnter, 0, Command::kEnter},
    {FunctionKey(1), 0, Command::kAbout},
    {FunctionKey(6), 0, Command::kNextPage},
    {FunctionKey(6), kShift, Command::kPreviousPage},
    // Shift+F6 where F13 is Shift+F1, and where F11 is (the rxvt family's bytes, passed
    // on by a terminal multiplexer whose own description does not say so).
    {FunctionKey(18), 0, Command::kPreviousPage},
    {FunctionKey(16), 0, Command::kPreviousPage},
};

Command Lookup(KeyName key, unsigned modifiers) {
  for (const Named& named : kNamed)
    if (named.key == key && named.modifiers == modifiers) return named.command;
  return Command::kNone;
}

Command NamedCommand(KeyName key, unsigned modifiers) {
  for (const unsigned tried : {modifiers, modifiers & kCtrl, 0u}) {
    const Command command = Lookup(key, tried);
    if (command != Command::kNone) return command;
  }
  return Command::kNone;
}

Command ControlCommand(char32_t code) {
  for (const Control& control : kControls)
    if (control.code == code) return control.command;
  return Command::kNone;
}

}  // namespace

Key Translate(const Input& input) {
  if (input.type == Input::Type::kKey) return {NamedCommand(input.key, input.modifiers), {}};
  if (input.type != Input::Type::kChar) return {};
  if (input.code < 0x20 || input.code == 0x7F) return {ControlCommand(input.code), {}};
  if (input.code >= 0x80 && input.code < 0xA0) return {};
  return {Command::kChar, Utf8Of(input.code)};
}

}  // namespace kit::text
