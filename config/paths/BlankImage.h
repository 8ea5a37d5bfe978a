#pragma once
// A blank disk image: a new file of zero bytes of an exact length. It is sparse (its length
// is set, nothing is written), so even a large image is made at once and takes no space
// until the emulator writes to it.
#include <cstdint>
#include <string>

#include "config/files/FileOps.h"

namespace config {

// Makes `path` a new file `bytes` long, with mode 0666 less the umask, and makes it and its
// name survive a power cut. An existing file of that name (or a link there) is never
// touched: the call fails with EEXIST. Returns 0 or the error number of the failure, after
// which no file of that name is left by this call. The content gets its name only once it
// is complete, so a process that dies on the way leaves nothing behind either, where the
// file system has unnamed files.
int make_blank_image(FileOps& ops, const std::string& path, std::uint64_t bytes);

}  // namespace config
