#pragma once
// Interpreting one split line of the resource file into the settings.
#include <iosfwd>

namespace config {

class Diagnostics;
class Fields;

// Interprets one directive: fields[0] is its name. The values are stored into the
// settings as copies; warnings go to `diagnostics`.
void interpret(const Fields& fields, Diagnostics& diagnostics);

// The same for `count` zero-terminated fields, with the warnings written to `err`.
void parse_vorsc(int count, char** fields, std::ostream& err);

}  // namespace config
