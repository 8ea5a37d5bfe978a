// Feeds arbitrary bytes to the splitter and interpreter as one line, line feeds and all,
// and checks the settings' invariants afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <vector>

#include "Reader.h"
#include "Settings.h"
#include "SettingsSnapshot.h"

namespace {

// Takes every character and keeps none, so the warnings are formatted but cost nothing.
class DiscardingBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DiscardingBuffer buffer;
  static std::ostream err(&buffer);
  std::vector<char> line(data, data + size);
  line.push_back('\0');
  config::reset_settings();
  config::store_floppy_start_values();
  config::parse_line_unformatted(line.data(), err);
  if (auto fault = SettingsSnapshot::Take().InvariantFault()) {
    std::fprintf(stderr, "broken setting after one line: %s\n", fault->c_str());
    std::abort();
  }
  // Freeing what this input stored keeps allocations and frees balanced, so the leak
  // checker runs only when something really was lost.
  config::reset_settings();
  return 0;
}
