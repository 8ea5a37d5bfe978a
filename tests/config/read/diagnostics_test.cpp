#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "config/read/Diagnostics.h"

namespace {

// Keeps what it is given and counts the pieces it was given in.
class CountingBuffer : public std::stringbuf {
 public:
  int writes = 0;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    ++writes;
    return std::stringbuf::xsputn(text, count);
  }
};

// Many short messages arrive in order, byte for byte, in a few large writes, all of them
// by the end; a text larger than the buffer arrives whole, after what came before it.
TEST(DiagnosticsTest, CollectsMessagesAndWritesThemInOrderInLargePieces) {
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::string expected;
  {
    config::Diagnostics diagnostics(out);
    for (int i = 0; i < 20000; ++i) {
      const std::string number = std::to_string(i);
      diagnostics << ".vimborc: megs" << number << " directive: wrong # args.\n";
      expected += ".vimborc: megs" + number + " directive: wrong # args.\n";
    }
    EXPECT_LT(buffer.str().size(), expected.size());  // the last piece is still held
    const std::string huge(3 * config::Diagnostics::kCapacity, 'h');
    diagnostics << "'" << huge << "'\n";
    expected += "'" + huge + "'\n";
  }
  EXPECT_EQ(buffer.str(), expected);
  EXPECT_LE(buffer.writes, static_cast<int>(expected.size() / config::Diagnostics::kCapacity) + 3);
}

// Bound for a terminal, control bytes quoted from the file are shown, not obeyed; for a
// file or a pipe the text stays byte for byte what the file held.
TEST(DiagnosticsTest, ControlBytesAreEscapedOnlyForATerminal) {
  const struct {
    std::string quoted, shown;
  } cases[] = {
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J", "\\x1b[2J"},
      {std::string("a\0b\rc\x7f", 6), "a\\x00b\\x0dc\\x7f"},
      {"tab\tstays", "tab\tstays"},
      {"\xc2\x85\xc2\x9f", "\\x85\\x9f"},            // C1 controls as UTF-8
      {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},  // other characters stay
      {"\xc2", "\xc2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    for (const bool terminal : {true, false}) {
      std::ostringstream out;
      {
        config::Diagnostics diagnostics(out, terminal);
        diagnostics << ".vimborc: boot directive with unknown boot device '" << c.quoted
                    << "'.\n";
      }
      EXPECT_EQ(out.str(), ".vimborc: boot directive with unknown boot device '" +
                               (terminal ? c.shown : c.quoted) + "'.\n");
    }
  }
}

// A stream that cannot be written (standard error closed) loses the messages, nothing more.
TEST(DiagnosticsTest, AFailingStreamLosesTheMessages) {
  std::ostream closed(nullptr);
  {
    config::Diagnostics diagnostics(closed);
    for (int i = 0; i < 10000; ++i) diagnostics << "could not read file 'x'.\n";
  }
  EXPECT_TRUE(closed.bad());
}

}  // namespace
