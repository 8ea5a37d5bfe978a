// See KeepRule.h.
#include "config/read/KeepRule.h"

#include <algorithm>
#include <vector>

#include "config/settings/Directives.h"
#include "config/read/Splitter.h"
#include "config/write/Writer.h"

namespace config {

bool is_layout_comment(std::string_view text) {
  if (text.empty() || text.front() != '#') return false;
  if (text.back() == '\r') text.remove_suffix(1);
  const std::string_view own[] = {kRuleLine, kBootComment, kRamComment, kDrivesComment,
                                  kKeptHeader};
  if (std::find(std::begin(own), std::end(own), text) != std::end(own)) return true;
  return text.substr(1) == kVersionText;
}

// A line of only ':' has no field at all; it names nothing the writer writes.
bool keeps_split_line(bool split, const Fields& fields) {
  return split && (fields.empty() || !is_written_directive(fields[0]));
}

bool keeps_line(std::string_view line) {
  const std::string_view text = line.substr(0, line.find('\0'));
  if (is_layout_comment(text)) return false;
  // split_line writes over the line, and one byte past it.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  Fields fields;
  const bool split = split_line(copy.data(), text.size(), fields);
  return keeps_split_line(split, fields);
}

}  // namespace config
