// See KeptLines.h.
#include "KeptLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace config {

KeptLines kept_lines;

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// Reads `size` bytes at `offset` into `data`; gives 0, an error number, or -1 when the
// file ends first.
int read_at(int fd, char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return -1;
    data += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return 0;
}

constexpr const char* kChanged = "another program changed it after the editor read it";

}  // namespace

void KeptLines::Reset(std::string path, FileIdentity identity) {
  path_ = std::move(path);
  identity_ = identity;
  runs_.clear();
  count_ = 0;
  bytes_ = 0;
  last_fed_ = true;
}

// A line right after the previous run joins it, so a file of unknown lines is one run.
void KeptLines::Keep(std::uint64_t offset, std::uint64_t length, bool fed) {
  const std::uint64_t extent = length + (fed ? 1 : 0);
  if (!runs_.empty() && runs_.back().offset + runs_.back().length == offset) {
    runs_.back().length += extent;
  } else {
    runs_.push_back({offset, extent});
  }
  ++count_;
  bytes_ += extent;
  last_fed_ = fed;
}

std::optional<std::string> KeptLines::AppendTo(std::string& out, std::uint64_t most) const {
  if (runs_.empty()) return std::nullopt;
  if (bytes_ > most) {
    return "they are " + std::to_string(bytes_ >> 20) + " MB, more than the " +
           std::to_string(most >> 20) + " MB a save copies";
  }
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return "it no longer exists";
    return std::string(std::strerror(errno));
  }
  const std::size_t start = out.size();
  std::optional<std::string> problem = Copy(fd, out);
  ::close(fd);
  if (problem) out.resize(start);
  return problem;
}

// The file is compared with the one read before and after the copy, so that a change
// made while it is copied is caught too.
std::optional<std::string> KeptLines::Copy(int fd, std::string& out) const {
  if (FileIdentity::OfDescriptor(fd) != identity_) return kChanged;
  std::vector<char> block(kBlock);
  for (const Run& run : runs_) {
    for (std::uint64_t done = 0; done < run.length;) {
      const std::size_t size =
          run.length - done < kBlock ? static_cast<std::size_t>(run.length - done) : kBlock;
      const int error = read_at(fd, block.data(), size, run.offset + done);
      if (error < 0) return kChanged;
      if (error > 0) return std::string(std::strerror(error));
      out.append(block.data(), size);
      done += size;
    }
  }
  if (!last_fed_) out += '\n';
  if (FileIdentity::OfDescriptor(fd) != identity_) return kChanged;
  return std::nullopt;
}

}  // namespace config
