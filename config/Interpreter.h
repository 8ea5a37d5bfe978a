#pragma once
// Interpreting one split line of the resource file into the settings.
#include <iosfwd>
#include <span>
#include <string_view>

namespace config {

class Diagnostics;
class StoreBatch;

// Interprets one directive: fields[0] is its name. Its stores go through `stores`, so the
// fields must stay unchanged until the batch is committed; warnings go to `diagnostics`.
void interpret(std::span<const std::string_view> fields, Diagnostics& diagnostics,
               StoreBatch& stores);

// The same for `count` zero-terminated fields, with the warnings written to `err`.
void parse_vorsc(int count, char** fields, std::ostream& err);

}  // namespace config
