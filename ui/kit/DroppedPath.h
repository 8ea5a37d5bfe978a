#pragma once
// What a drag source hands over when a file is dropped on a path field, turned into the
// path the field should hold.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The local path a drop names, or nothing when it names none. `payload` is the text the
// source sent: a URI list (one URI a line, '#' lines are comments, CR LF or LF) or a plain
// path. The first entry that is no comment counts; a payload of comments only is refused. A "file:" URI is taken when its host is empty, "localhost"
// or `hostname` (this machine), its escapes are well formed and decode to no control
// character; any other scheme or host is refused. A plain path is taken as it is, but a
// control character in it refuses it too.
std::optional<std::string> DroppedPath(std::string_view payload, std::string_view hostname);

}  // namespace kit
