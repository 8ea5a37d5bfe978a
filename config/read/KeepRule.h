#pragma once
// Which lines of the file read survive a save: every line that the editor's own layout
// does not stand for (unknown directives, "diskd", comments), kept byte for byte after it.
#include <string_view>

namespace config {

class Fields;

// True for one of the writer's own comment lines: the rule line, the version line, a
// section comment or the kept lines' header, compared exactly with one carriage return at
// the end not looked at. `text` ends at the line's first zero byte; it is looked at before
// the splitter cleans the line in place.
bool is_layout_comment(std::string_view text);

// Whether a line that is no layout comment is kept, from what splitting it gave (`split`
// false for a blank line; `fields` empty for a line of only ':'): a blank line is not,
// nor one whose first field names a directive that the writer writes.
bool keeps_split_line(bool split, const Fields& fields);

// The whole rule for one line of the file read, without its line feed; its text, as the
// reader sees it, ends at its first zero byte.
bool keeps_line(std::string_view line);

}  // namespace config
