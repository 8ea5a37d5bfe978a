#pragma once
// The save-and-read-back property: what the editor's controls show after reading a file,
// saved and read again, shows the same in every control.
#include <optional>
#include <string>
#include <string_view>

#include "config/write/Writer.h"

class ResourceSandbox;

// The controls as the editor's pages fill them from the settings as they stand.
config::ControlValues controls_from_settings();

// What the controls show after `values` are saved and read back. A floppy drive whose path
// is shorter than two bytes gets no line in the file, so it comes back in its start state.
config::ControlValues expected_after_save(config::ControlValues values);

// Names the first control in which the two differ, with both values, or nothing.
std::optional<std::string> first_difference(const config::ControlValues& expected,
                                            const config::ControlValues& actual);

// The lines of `file` that a save keeps, each ending in "\n", found without the reader:
// the file cut at its line feeds, a byte-order mark at its start skipped, each line judged
// by the keep rule.
std::string expected_kept_lines(std::string_view file);

// Reads `file` as the working directory's ".vimborc" of `sandbox`, saves the controls that
// the settings give with the lines kept from it, reads the saved file back and describes
// how the result falls short: kept lines other than the file's own, a warning while
// reading the saved file, a control that changed, or a second save that writes other
// bytes. Nothing when all is well, or when the values are ones the editor refuses to save.
// Replaces the current settings.
std::optional<std::string> round_trip_fault(const ResourceSandbox& sandbox, std::string_view file);
