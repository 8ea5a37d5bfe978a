#pragma once
// Texts from resource files shown in failure reports: in single quotes, with control
// characters and bytes above 0x7e written as escapes, so two texts that differ only in a
// tab or a carriage return do not look the same.
#include <string>
#include <string_view>

std::string visible_text(std::string_view text);
