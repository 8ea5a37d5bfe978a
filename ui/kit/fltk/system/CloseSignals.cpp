#include "ui/kit/fltk/system/CloseSignals.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include <FL/Fl.H>

namespace kit::fltk {
namespace {

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach no object: the pipe's write end is the one piece of state it
// shares with the loop; -1 while no handler is installed.
std::atomic<int> signal_pipe{-1};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 'c';
  const int fd = signal_pipe.load();
  if (fd >= 0) [[maybe_unused]] ssize_t ignored = ::write(fd, &byte, 1);
  errno = saved;
}

}  // namespace

void CloseSignals::Install(void (*requested)(void* context), void* context) {
  static_assert(std::size(kHandled) == kSignals);
  if (read_end_ >= 0) return;
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  read_end_ = ends[0];
  write_end_ = ends[1];
  requested_ = requested;
  context_ = context;
  Fl::add_fd(read_end_, FL_READ, Arrived, this);
  signal_pipe = write_end_;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kHandled); ++i)
    ::sigaction(kHandled[i], &action, &saved_[i]);
}

CloseSignals::~CloseSignals() {
  if (read_end_ < 0) return;
  for (std::size_t i = 0; i < std::size(kHandled); ++i)
    ::sigaction(kHandled[i], &saved_[i], nullptr);
  signal_pipe = -1;
  Fl::remove_fd(read_end_);
  ::close(read_end_);
  ::close(write_end_);
}

// Reads every byte that waits, then hands on one request.
void CloseSignals::Arrived(int fd, void* self) {
  char bytes[64];
  bool any = false;
  while (::read(fd, bytes, sizeof bytes) > 0) any = true;
  auto* signals = static_cast<CloseSignals*>(self);
  if (any) signals->requested_(signals->context_);
}

}  // namespace kit::fltk
