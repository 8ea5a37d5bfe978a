// ReaderDifference.h: the reader against the reference one.
#include "ReaderDifference.h"

#include <sstream>
#include <utility>
#include <vector>

#include "PlainReader.h"
#include "config/read/Reader.h"
#include "ResourceSandbox.h"
#include "config/settings/Settings.h"
#include "SettingsSnapshot.h"
#include "config/read/Splitter.h"
#include "VisibleText.h"

namespace {

// The splitter's fields of `line`, placed at the start of `buffer` with `slack` bytes
// after it (the reading loop's case when large, a lone line's when 1), which it must not
// look at.
std::optional<plain::Fields> our_split(std::string_view line, std::size_t slack) {
  // The splitter takes a writable pointer, so it gets a copy and the caller's line stays as it is
  // for the next run.
  std::vector<char> buffer(line.begin(), line.end());
  // A slack of at least 1 makes room for the zero byte written next. The rest stays 'x', which
  // would show up in a field if the splitter read past the line.
  buffer.resize(line.size() + slack, 'x');
  buffer[line.size()] = '\0';
  config::Fields fields;
  if (!config::split_line(buffer.data(), line.size(), fields)) return std::nullopt;
  return plain::Fields(fields.begin(), fields.end());
}

std::string show_fields(const std::optional<plain::Fields>& fields) {
  // A blank line and a line without fields are different results, so the blank one gets a word of
  // its own.
  if (!fields) return "blank ";
  std::string text;
  for (const std::string& field : *fields) text += visible_text(field) + " ";
  return text;
}

// The settings and messages of one line through parse_line_unformatted, or the plain
// interpreter, from the state the window starts in.
std::pair<SettingsSnapshot, std::string> interpret_line(std::string_view line, bool ours) {
  // The settings are global: without this the second of the two runs would start from what the
  // first one stored.
  config::reset_settings();
  config::store_floppy_start_values();
  std::string messages;
  if (ours) {
    // parse_line_unformatted also takes a writable pointer; the string supplies the closing zero
    // byte.
    std::string copy(line);
    std::ostringstream err;
    config::parse_line_unformatted(copy.data(), err);
    messages = err.str();
  } else if (std::optional<plain::Fields> fields = plain::split(line)) {
    plain::interpret(*fields, messages);
  }
  return {SettingsSnapshot::Take(), messages};
}

}  // namespace

std::optional<std::string> line_difference(std::string_view line) {
  const std::optional<plain::Fields> expected = plain::split(line);
  // With slack 1 the buffer ends at the zero byte; with 200 another 199 filler bytes follow it.
  for (std::size_t slack : {1u, 200u}) {
    const std::optional<plain::Fields> fields = our_split(line, slack);
    if (fields != expected) {
      return "split into " + show_fields(fields) + "instead of " + show_fields(expected);
    }
  }
  // Each run takes its snapshot before returning, so the next run may overwrite the settings, and
  // they can be reset before the comparison.
  const auto [our_settings, our_messages] = interpret_line(line, true);
  const auto [plain_settings, plain_messages] = interpret_line(line, false);
  config::reset_settings();
  // Messages are compared first, so a line that differs in both is reported by its messages.
  if (our_messages != plain_messages) {
    return "wrote " + visible_text(our_messages) + " instead of " + visible_text(plain_messages);
  }
  if (auto difference = our_settings.FirstDifference(plain_settings)) {
    return "stored differently: " + *difference;
  }
  return std::nullopt;
}

std::optional<std::string> file_difference(std::string_view content) {
  // plain::read leaves this opening line out, so it is put in front of the expected text.
  static const std::string kUsing = "# using rc file '.vimborc'.\n";
  write_whole_file(".vimborc", content);
  const std::string ours = ResourceSandbox::Read().messages;
  const SettingsSnapshot our_settings = SettingsSnapshot::Take();
  // ResourceSandbox::Read sets the start state itself, but plain::read does not, so it is done by
  // hand here, after the first snapshot is taken.
  config::reset_settings();
  config::store_floppy_start_values();
  const std::string expected = kUsing + plain::read(content);
  const SettingsSnapshot plain_settings = SettingsSnapshot::Take();
  config::reset_settings();
  if (ours != expected) {
    return "the file's messages differ:\n" + visible_text(ours) + "--- instead of ---\n" +
           visible_text(expected);
  }
  if (auto difference = our_settings.FirstDifference(plain_settings)) {
    return "the file's settings differ: " + *difference;
  }
  return std::nullopt;
}
