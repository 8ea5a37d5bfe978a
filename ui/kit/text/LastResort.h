#pragma once
// The terminal given back when the program dies of a signal while the screen is taken: a
// crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL), an abort (SIGABRT), SIGQUIT, or any other signal
// whose default action ends the process (SIGUSR1, SIGALRM, SIGXCPU, the real-time ones...)
// would otherwise leave the user's terminal raw, on the alternate screen, with the mouse
// reported. Everything
// the handler does was prepared while the screen went up, so that it only writes bytes,
// sets the terminal's modes and hands the signal on to the action there was before: the
// default one, so that the exit status and any core dump are as without us, or a
// sanitizer's own handler, which then reports the fault as it would have.
#include <termios.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace kit::text {

// Writes all of `data` to `fd`, going on after a signal; safe in a signal handler.
void WriteAll(int fd, const char* data, size_t size);
// Copies what the file `from` holds, from its start, to `to`; safe in a signal handler.
void CopyFile(int from, int to);

class LastResort {
 public:
  // What to give back: `leave` written to `screen`, `modes` (when not null) set on
  // `terminal`; and when `collected` is an open file, standard error goes back to
  // `terminal_stderr` and gets what the file holds, so that the diagnostics collected
  // while the screen was up and the report of whatever handles the fault can be read.
  struct Restore {
    std::string_view leave;
    int screen = -1;
    const termios* modes = nullptr;
    int terminal = -1;
    int collected = -1;
    int terminal_stderr = -1;
  };

  LastResort() = default;
  ~LastResort() { Disarm(); }
  LastResort(const LastResort&) = delete;
  LastResort& operator=(const LastResort&) = delete;

  // Installs the handler for the fatal signals not ignored. One LastResort is armed at a
  // time; arming another disarms nothing and returns false.
  bool Arm(const Restore& restore);
  // Puts back the actions there were before Arm.
  void Disarm();
  bool Armed() const { return armed_; }

  static constexpr int kMostSignals = 64;

 private:
  static void OnFatalSignal(int number, siginfo_t* info, void* context);
  void GiveBack();

  char leave_[256]{};
  size_t leave_size_ = 0;
  int screen_ = -1;
  termios modes_{};
  bool have_modes_ = false;
  int terminal_ = -1;
  int collected_ = -1;
  int terminal_stderr_ = -1;
  bool armed_ = false;
  std::atomic<bool> given_back_{false};
  int signals_[kMostSignals]{};  // the numbers handled, in `count_`
  int count_ = 0;
  bool installed_[kMostSignals]{};
  struct sigaction previous_[kMostSignals]{};
};

}  // namespace kit::text
