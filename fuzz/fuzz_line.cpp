// Feeds arbitrary bytes to the splitter and interpreter as one line, line feeds and all,
// checks the settings' invariants afterwards, and checks the line against the plain
// reader: every field, every setting and every message byte must agree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <vector>

#include <string>
#include <string_view>

#include "ReaderDifference.h"
#include "config/read/Reader.h"
#include "config/settings/Settings.h"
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto difference = line_difference(text)) {
    std::fprintf(stderr, "the reader and the plain one differ: %s\n", difference->c_str());
    std::abort();
  }
  // Freeing what this input stored keeps allocations and frees balanced, so the leak
  // checker runs only when something really was lost.
  config::reset_settings();
  return 0;
}
