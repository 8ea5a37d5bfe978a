// Loaded with LD_PRELOAD into the editor: reading a file named ".vimborc" fails with EIO
// once READ_FAILS_AT bytes of it have been read, the way a bad disk sector would.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadCall = ssize_t (*)(int, void*, size_t);

bool is_resource_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  const char* name = std::strrchr(path, '/');
  return name != nullptr && std::strcmp(name, "/.vimborc") == 0;
}

}  // namespace

extern "C" ssize_t read(int fd, void* data, size_t size) {
  static const ReadCall next = reinterpret_cast<ReadCall>(::dlsym(RTLD_NEXT, "read"));
  const char* limit_text = std::getenv("READ_FAILS_AT");
  if (limit_text != nullptr && is_resource_file(fd)) {
    const off_t limit = std::strtoll(limit_text, nullptr, 10);
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= limit) {
      errno = EIO;
      return -1;
    }
    if (static_cast<off_t>(size) > limit - at) size = static_cast<size_t>(limit - at);
  }
  return next(fd, data, size);
}
