// The terminal's bytes as the editor takes them: each key's sequence, from the forms the
// common terminals send, becomes one command or nothing, never typed text.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "ui/kit/text/InputParser.h"
#include "ui/kit/text/Keys.h"

namespace {

using kit::text::Command;
using kit::text::Input;
using kit::text::InputParser;

const std::pair<Command, const char*> kNames[] = {
    {Command::kNext, "Next"},           {Command::kPrevious, "Previous"},
    {Command::kNextPage, "NextPage"},   {Command::kPreviousPage, "PreviousPage"},
    {Command::kEnter, "Enter"},         {Command::kEscape, "Escape"},
    {Command::kAbout, "About"},         {Command::kInterrupt, "Interrupt"},
    {Command::kSuspend, "Suspend"},     {Command::kLeft, "Left"},
    {Command::kRight, "Right"},         {Command::kWordLeft, "WordLeft"},
    {Command::kWordRight, "WordRight"}, {Command::kUp, "Up"},
    {Command::kDown, "Down"},           {Command::kHome, "Home"},
    {Command::kEnd, "End"},             {Command::kPageUp, "PageUp"},
    {Command::kPageDown, "PageDown"},   {Command::kBackspace, "Backspace"},
    {Command::kDelete, "Delete"},       {Command::kKillToStart, "KillToStart"},
    {Command::kKillToEnd, "KillToEnd"}, {Command::kDeleteWordBefore, "DeleteWordBefore"},
};

// What the editor gets: typed text as it is, commands in angle brackets, mouse presses and
// pastes spelled out; what means nothing leaves no trace.
std::string Describe(const Input& input) {
  if (input.type == Input::Type::kPaste) return "paste(" + input.text + ")";
  if (input.type == Input::Type::kMouse)
    return "mouse" + std::to_string(input.button) + "@" + std::to_string(input.row) + "," +
           std::to_string(input.col);
  const kit::text::Key key = kit::text::Translate(input);
  if (key.command == Command::kChar) return key.text;
  for (const auto& [command, name] : kNames)
    if (command == key.command) return std::string("<") + name + ">";
  return "";
}

std::string Drain(InputParser& parser) {
  std::string got;
  while (const auto input = parser.Next()) got += Describe(*input);
  return got;
}

// All of `bytes` at once, then nothing more.
std::string Parse(const std::string& bytes) {
  InputParser parser;
  parser.Feed(bytes);
  std::string got = Drain(parser);
  parser.Flush();
  return got + Drain(parser);
}

// The same bytes one at a time, as a slow link delivers them.
std::string ParseByteByByte(const std::string& bytes) {
  InputParser parser;
  std::string got;
  for (char byte : bytes) {
    parser.Feed(std::string(1, byte));
    got += Drain(parser);
  }
  parser.Flush();
  return got + Drain(parser);
}

struct Case {
  const char* what;
  std::string bytes;
  std::string expected;
};

TEST(InputParser, EverySequenceIsOneKeyOrNothing) {
  const Case cases[] = {
      {"plain text and UTF-8", "a\xC3\xA9\xE6\x97\xA5 ", "a\xC3\xA9\xE6\x97\xA5 "},
      {"control characters", "\t\r\x7F\x08\x01\x05\x04\x0B\x15\x17\x03\x1A",
       "<Next><Enter><Backspace><Backspace><Home><End><Delete><KillToEnd><KillToStart>"
       "<DeleteWordBefore><Interrupt><Suspend>"},
      {"arrows, normal and application mode", "\x1B[A\x1B[B\x1B[C\x1B[D\x1BOA\x1BOD",
       "<Up><Down><Right><Left><Up><Left>"},
      {"Home and End in every form", "\x1B[H\x1B[F\x1BOH\x1BOF\x1B[1~\x1B[4~\x1B[7~\x1B[8~",
       "<Home><End><Home><End><Home><End><Home><End>"},
      // The keys that once typed "3FZHA23~17~5~6~" into a field, as xterm sends them.
      {"editing keys", "\x1B[3~\x1B[5~\x1B[6~\x1B[2~", "<Delete><PageUp><PageDown>"},
      {"function keys", "\x1BOP\x1B[11~\x1B[[A\x1B[17~\x1B[32~\x1B[[E\x1B[24~",
       "<About><About><About><NextPage><PreviousPage>"},
      {"modified arrows and pages", "\x1B[1;2D\x1B[1;5D\x1B[1;5C\x1B[1;3A\x1B[5;5~\x1B[6;5~",
       "<Left><WordLeft><WordRight><Up><PreviousPage><NextPage>"},
      {"modified function keys", "\x1B[17;2~\x1B[17;5~\x1B[1;2P\x1BO2P\x1B[15;2~",
       "<PreviousPage><NextPage><About><About>"},
      {"the rxvt family's forms", "\x1B[6^\x1B[5^\x1B[7$\x1B[a\x1BOd\x1B\x1B[D",
       "<NextPage><PreviousPage><Home><Up><WordLeft><Left>"},
      {"Shift+Tab and keypad Enter", "\x1B[Z\x1BOM", "<Previous><Enter>"},
      {"the keypad's characters", "\x1BOq\x1BOr\x1BOn\x1BOp\x1BOk\x1BOm\x1BOj\x1BOo\x1BOX",
       "12.0+-*/="},
      {"unknown sequences vanish whole",
       "a\x1B[99~b\x1B[?1;2c\x1B[>0;95;0c\x1B[1;2;3;4;5Xc\x1BOed\x1B[I\x1B[Oe\x1B[0n",
       "abcde"},
      {"a bare CSI P to S is no function key", "\x1B[P\x1B[Q\x1B[S", ""},
      {"Alt with a character means nothing", "\x1Bx\x1B\xC3\xA9y", "y"},
      {"an Escape on its own", "\x1B", "<Escape>"},
      {"two Escapes", "\x1B\x1B", "<Escape><Escape>"},
      {"a sequence broken off by a control character", "\x1B[1;\x1B[D", "<Left>"},
      {"a sequence longer than any key is dropped to its end",
       "\x1B[" + std::string(200, '1') + "~x", "x"},
      {"an unfinished sequence is dropped", "x\x1B[1;5", "x"},
      {"an unfinished character is dropped", "x\xE6\x97", "x"},
      {"invalid bytes and C1 controls are dropped", "a\xFF\x80\xC2\x9B" "b", "ab"},
      {"mouse presses, short and long form",
       "\x1B[M !!\x1B[M#!!\x1B[M\"*%\x1B[<0;10;5M\x1B[<0;10;5m\x1B[<64;1;1M\x1B[<65;1;1M"
       "\x1B[<32;3;3M",
       "mouse1@0,0mouse3@4,9mouse1@4,9mouse4@0,0mouse5@0,0"},
      {"a paste keeps its line breaks and presses nothing",
       "\x1B[200~12\r\n8\x1B[B\x1B[201~\r", "paste(12\r\n8\x1B[B)<Enter>"},
      {"a paste without its end ends with what came", "\x1B[200~ab\rc", "paste(ab\rc)"},
      {"a stray paste end means nothing", "\x1B[201~a", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.bytes), c.expected) << c.what;
    EXPECT_EQ(ParseByteByByte(c.bytes), c.expected) << c.what << ", one byte at a time";
  }
}

// While bytes may still complete what they began, the parser says how long to wait.
TEST(InputParser, SaysHowLongToWaitForTheRest) {
  const std::pair<std::string, InputParser::Wait> cases[] = {
      {"", InputParser::Wait::kNone},           {"a", InputParser::Wait::kNone},
      {"\x1B", InputParser::Wait::kEscape},     {"\x1B[1;", InputParser::Wait::kSequence},
      {"\xE6", InputParser::Wait::kSequence},   {"\x1B[200~ab", InputParser::Wait::kPaste},
  };
  for (const auto& [bytes, wait] : cases) {
    InputParser parser;
    parser.Feed(bytes);
    Drain(parser);
    EXPECT_EQ(parser.Waiting(), wait) << bytes;
  }
}

// A paste beyond the limit ends there; what follows up to its end marker is dropped, so
// that none of it presses a key, and the keys after the marker count again.
TEST(InputParser, APasteEndsAtItsLimit) {
  InputParser parser;
  const std::string filler(InputParser::kPasteLimit, 'x');
  parser.Feed("\x1B[200~" + filler + std::string(10, '\r'));
  const auto first = parser.Next();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->type, Input::Type::kPaste);
  EXPECT_EQ(first->text.size(), InputParser::kPasteLimit);
  EXPECT_FALSE(parser.Next().has_value());
  parser.Feed("\r\x1B[201~\t");
  EXPECT_EQ(Drain(parser), "<Next>");
}

// In a locale whose character set is not UTF-8 the terminal's characters come in that set:
// each is read as its character, a C1 control of it is dropped, and a paste arrives as
// UTF-8.
TEST(InputParser, ReadsTheLocaleCharacterSet) {
  char folder[] = "/tmp/locale-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string locale = std::string(folder) + "/en_US.ISO-8859-1";
  const std::string make = "localedef -i en_US -f ISO-8859-1 " + locale + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0)
      << "localedef (the locales package) could not make a Latin-1 locale";
  ::setenv("LOCPATH", folder, 1);
  ASSERT_NE(std::setlocale(LC_CTYPE, "en_US.ISO-8859-1"), nullptr);
  InputParser parser;
  parser.ReadLocaleCharset(true);
  parser.Feed("\xFC\x85\x1B[200~\xE9t\xE9\x1B[201~\x1B[3~");
  parser.Flush();
  const std::string got = Drain(parser);
  std::setlocale(LC_CTYPE, "C");
  ::unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(got, "\xC3\xBCpaste(\xC3\xA9t\xC3\xA9)<Delete>");
}

}  // namespace
