#pragma once
// SIGINT, SIGTERM and SIGHUP as close requests, as the window's close box makes them, so
// that a desktop logging out, a terminal closing or a Ctrl+C in it ends the editor as
// "Cancel" does instead of killing it. The handler writes a byte to a pipe that FLTK's
// loop watches; the loop, on the application thread, hands the request on.
#include <csignal>

namespace kit::fltk {

class CloseSignals {
 public:
  // Application thread, once FLTK's loop is to run: installs the handlers and watches the
  // pipe. `requested` runs on the application thread for each arrival (several signals
  // at once may come as one).
  void Install(void (*requested)(void* context), void* context);
  // Puts the handlers back as they were.
  ~CloseSignals();

 private:
  static void Arrived(int fd, void* self);

  static constexpr int kSignals = 3;
  int read_end_ = -1;
  int write_end_ = -1;
  void (*requested_)(void*) = nullptr;
  void* context_ = nullptr;
  struct sigaction saved_[kSignals]{};
};

}  // namespace kit::fltk
