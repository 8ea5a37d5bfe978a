#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "Diagnostics.h"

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
