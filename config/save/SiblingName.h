#pragma once
// Names of the files a save keeps beside its target: "<name><suffix>" when that fits in a
// folder entry, else a shortened form that still fits and still tells targets apart.
#include <cstddef>
#include <string>
#include <string_view>

namespace config {

// `name` with `suffix`. When the two are longer than `limit` bytes (a folder entry's
// length limit), the name is cut at a character boundary and "~" and eight hex digits of
// a hash of the whole name go before the suffix, so that the result fits in `limit`.
std::string sibling_name(std::string_view name, std::string_view suffix,
                         std::size_t limit = 255);

}  // namespace config
