#pragma once
// The editor's reader checked against the reference one (PlainReader.h).
#include <optional>
#include <string>
#include <string_view>

// Differences between the reader and the reference one, each described, or nothing.
// One line: the fields of the splitter, used both in place in a larger buffer and on the
// line alone, and the settings and warnings of parse_line_unformatted from the state the
// window starts in.
std::optional<std::string> line_difference(std::string_view line);
// A whole file, written as ".vimborc" in the working directory (a sandbox's) and read by
// parse_vimborc: the settings and every byte of the messages.
std::optional<std::string> file_difference(std::string_view content);
