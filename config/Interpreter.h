#pragma once
// Interpreting one split line of the resource file into the settings.
#include <iosfwd>

namespace config {

// Interprets one directive: fields[0] is its name, `count` the number of fields. Stores
// copies of what it keeps, so the caller may overwrite the fields afterwards; warnings go
// to `err`.
void parse_vorsc(int count, char** fields, std::ostream& err);

}  // namespace config
