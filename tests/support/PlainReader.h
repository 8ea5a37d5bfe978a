#pragma once
// The reference reading that the reader is checked against, written apart from it and
// as directly as it can be: a byte-order mark at the start skipped, lines cut at each line
// feed and at their first zero byte, every field split and cleaned byte by byte with a
// work buffer, directives compared one by one by their literal names, every warning built
// as a string. No limit on line length or field count.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plain {

using Fields = std::vector<std::string>;

// The fields of one line (its text ends at its first zero byte), or nothing for a blank
// line, which the interpreter never sees.
std::optional<Fields> split(std::string_view line);

// Interprets one line's fields into the settings; appends its warnings to `messages`.
void interpret(const Fields& fields, std::string& messages);

// Reads a whole file's content as the lines after "# using rc file": gives the warnings.
std::string read(std::string_view content);

}  // namespace plain
