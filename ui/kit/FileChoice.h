#pragma once
// The rules of choosing a path field's file in a dialog: where the dialog starts, which
// name it proposes for a new file, and how the chosen file is written into the field.
#include <string>
#include <string_view>

namespace kit {

// The folder a path field's relative path counts from, for the dialogs and for writing a
// chosen file into the field. The application names it (the folder where the program that
// reads the edited file starts); until it does, or when it names none, it is the working
// directory. Any thread may ask.
void UseRelativeBase(std::string folder);
std::string RelativeBase();

// The folder the dialog opens in: the folder of the field's current value (a relative
// value counts from `base`) when that folder exists, else `home`.
std::string ChooserFolder(std::string_view value, std::string_view base,
                          std::string_view home);

// The file the dialog opens with selected: the field's value made absolute when it names
// a file (not a folder) that exists; else nothing, as the empty text.
std::string ChooserFile(std::string_view value, std::string_view base);

// The name proposed for a new file: the last part of the field's value when it names a
// file that does not exist yet (a relative value counts from `base`), else
// `suggested`.
std::string NewFileName(std::string_view value, std::string_view base,
                        std::string_view suggested);

// Where a new file goes without a dialog: the field's value made absolute, or `suggested`
// in `base` when the field is empty.
std::string NewFilePath(std::string_view value, std::string_view base,
                        std::string_view suggested);

// The field's new text for the absolute `chosen` file: relative to `base` when the
// field held a relative path before and the file lies inside that folder, so that
// relative set-ups stay relative; else `chosen` itself.
std::string ChosenText(std::string_view chosen, std::string_view previous,
                       std::string_view base);

}  // namespace kit
