#pragma once
// Standard error (file descriptor 2) sent to an anonymous file while the capture lives, so
// that a test reads what the editor wrote there, whether through stdio or write(2).
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(::memfd_create("standard-error", MFD_CLOEXEC)) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (file_ < 0 || saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0)
      throw std::runtime_error("standard error cannot be captured");
  }
  ~StandardErrorCapture() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(file_);
  }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Everything written so far.
  std::string Text() const {
    std::fflush(stderr);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::pread(file_, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
      text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

 private:
  int file_;
  int saved_ = -1;
};
