#pragma once
// The two rules of choosing a path field's file in a dialog: where the dialog starts, and
// how the chosen file is written into the field.
#include <string>
#include <string_view>

namespace kit {

// The folder the dialog opens in: the folder of the field's current value (a relative
// value counts from `working_dir`) when that folder exists, else `home`.
std::string ChooserFolder(std::string_view value, std::string_view working_dir,
                          std::string_view home);

// The field's new text for the absolute `chosen` file: relative to `working_dir` when the
// field held a relative path before and the file lies inside that folder, so that
// relative set-ups stay relative; else `chosen` itself.
std::string ChosenText(std::string_view chosen, std::string_view previous,
                       std::string_view working_dir);

}  // namespace kit
