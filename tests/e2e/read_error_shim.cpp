// Loaded with LD_PRELOAD into the editor: reading a file named ".vimborc" fails with EIO
// once READ_FAILS_AT bytes of it have been read, the way a bad disk sector would. Only a
// descriptor opened for reading alone fails, as the reader opens the file: the save, which
// opens it for writing too, copies the old content whole. Built with the C library's own
// off_t (no _FILE_OFFSET_BITS), so that pread and pread64 are the two calls they name, each
// with its own offset type.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool is_resource_file(int fd) {
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY) return false;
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

// The size of a read at `at` of a file whose reads fail from READ_FAILS_AT on: cut short
// before that offset, -1 at or after it.
ssize_t allowed(int fd, size_t size, off64_t at) {
  const char* limit_text = std::getenv("READ_FAILS_AT");
  if (limit_text == nullptr || !is_resource_file(fd)) return static_cast<ssize_t>(size);
  const off64_t limit = std::strtoll(limit_text, nullptr, 10);
  if (at >= limit) return -1;
  return static_cast<off64_t>(size) > limit - at ? static_cast<ssize_t>(limit - at)
                                                 : static_cast<ssize_t>(size);
}

}  // namespace

extern "C" ssize_t read(int fd, void* data, size_t size) {
  static const auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(
      ::dlsym(RTLD_NEXT, "read"));
  const ssize_t allowed_size = allowed(fd, size, ::lseek64(fd, 0, SEEK_CUR));
  if (allowed_size < 0) {
    errno = EIO;
    return -1;
  }
  return next(fd, data, static_cast<size_t>(allowed_size));
}

// Reads at an offset, under both the names the C library gives the call.
template <typename Offset>
ssize_t shimmed_pread(const char* name, int fd, void* data, size_t size, Offset at) {
  const auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t, Offset)>(
      ::dlsym(RTLD_NEXT, name));
  const ssize_t allowed_size = allowed(fd, size, at);
  if (allowed_size < 0) {
    errno = EIO;
    return -1;
  }
  return next(fd, data, static_cast<size_t>(allowed_size), at);
}

extern "C" ssize_t pread(int fd, void* data, size_t size, off_t at) {
  return shimmed_pread("pread", fd, data, size, at);
}

extern "C" ssize_t pread64(int fd, void* data, size_t size, off64_t at) {
  return shimmed_pread("pread64", fd, data, size, at);
}
