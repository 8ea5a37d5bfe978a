#pragma once
// The save-and-read-back property: what the editor's controls show after reading a file,
// saved and read again, shows the same in every control.
#include <optional>
#include <string>

#include "Writer.h"

class ResourceSandbox;

// The controls as the editor's pages fill them from the settings as they stand.
config::ControlValues controls_from_settings();

// What the controls show after `values` are saved and read back. A floppy drive whose path
// is shorter than two bytes gets no line in the file, so it comes back in its start state.
config::ControlValues expected_after_save(config::ControlValues values);

// Names the first control in which the two differ, with both values, or nothing.
std::optional<std::string> first_difference(const config::ControlValues& expected,
                                            const config::ControlValues& actual);

// Saves the controls that the current settings give, reads the file back as the working
// directory's ".vimborc" of `sandbox` and describes how the result falls short: a warning
// while reading the saved file, or a control that changed. Nothing when all is well, or
// when the values are ones the editor refuses to save. Replaces the current settings.
std::optional<std::string> round_trip_fault(const ResourceSandbox& sandbox);
