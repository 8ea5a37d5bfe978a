#pragma once
// Shows a resource-file line in a test's name: quoted, control bytes escaped, long ones cut.
#include <ostream>
#include <string_view>

void print_line(std::string_view line, std::ostream& os);
