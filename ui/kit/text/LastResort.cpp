#include "ui/kit/text/LastResort.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace kit::text {
namespace {

// Every signal whose default action ends the process, besides SIGINT, SIGTERM and SIGHUP,
// which the terminal turns into close requests; and the real-time ones after them.
constexpr int kFatal[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGABRT, SIGQUIT, SIGTRAP,
                          SIGSYS,  SIGXCPU, SIGXFSZ, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                          SIGPROF, SIGPWR,  SIGPIPE, SIGSTKFLT, SIGIO};
// The faults that come back by themselves when the faulting instruction runs again.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A signal handler can reach no object: the armed one, or null.
std::atomic<LastResort*> armed_resort{nullptr};

bool IsFault(int number, const siginfo_t* info) {
  return info != nullptr && info->si_code > 0 &&
         std::find(std::begin(kFaults), std::end(kFaults), number) != std::end(kFaults);
}

}  // namespace

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void CopyFile(int from, int to) {
  char buffer[1024];
  if (::lseek(from, 0, SEEK_SET) != 0) return;
  for (ssize_t got; (got = ::read(from, buffer, sizeof buffer)) > 0;)
    WriteAll(to, buffer, static_cast<size_t>(got));
}

bool LastResort::Arm(const Restore& restore) {
  if (armed_) Disarm();
  LastResort* none = nullptr;
  if (!armed_resort.compare_exchange_strong(none, this)) return false;
  leave_size_ = std::min(restore.leave.size(), sizeof leave_);
  std::copy_n(restore.leave.data(), leave_size_, leave_);
  screen_ = restore.screen;
  have_modes_ = restore.modes != nullptr;
  if (have_modes_) modes_ = *restore.modes;
  terminal_ = restore.terminal;
  collected_ = restore.collected;
  terminal_stderr_ = restore.terminal_stderr;
  given_back_ = false;

  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  // On the alternate stack when there is one (a sanitizer's), so that running out of
  // stack still gives the terminal back.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  count_ = 0;
  for (int number : kFatal) signals_[count_++] = number;
  for (int number = SIGRTMIN; number <= SIGRTMAX && count_ < kMostSignals; ++number)
    signals_[count_++] = number;
  for (int i = 0; i < count_; ++i) {
    installed_[i] = false;
    // A signal the program was started with ignored (SIGQUIT in a background job) stays so.
    if (::sigaction(signals_[i], nullptr, &previous_[i]) != 0 ||
        (!(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_IGN))
      continue;
    installed_[i] = ::sigaction(signals_[i], &action, &previous_[i]) == 0;
  }
  armed_ = true;
  return true;
}

void LastResort::Disarm() {
  if (!armed_) return;
  for (int i = 0; i < count_; ++i)
    if (installed_[i]) ::sigaction(signals_[i], &previous_[i], nullptr);
  armed_ = false;
  armed_resort = nullptr;
}

void LastResort::GiveBack() {
  WriteAll(screen_, leave_, leave_size_);
  if (have_modes_) ::tcsetattr(terminal_, TCSANOW, &modes_);
  if (collected_ >= 0 && terminal_stderr_ >= 0 && ::dup2(terminal_stderr_, STDERR_FILENO) >= 0)
    CopyFile(collected_, STDERR_FILENO);
}

void LastResort::OnFatalSignal(int number, siginfo_t* info, void*) {
  const int saved = errno;
  LastResort* self = armed_resort.load();
  int index = -1;
  for (int i = 0; self != nullptr && i < self->count_; ++i)
    if (self->signals_[i] == number) index = i;
  if (self == nullptr || index < 0) {
    // Disarmed meanwhile: the default action, as if we had never been here.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(number, &fallback, nullptr);
    ::raise(number);
    errno = saved;
    return;
  }
  // Once, whichever signal comes first: a previous handler may raise another (a sanitizer
  // reports a fault, then aborts).
  if (!self->given_back_.exchange(true)) self->GiveBack();
  ::sigaction(number, &self->previous_[index], nullptr);
  // A signal that was sent is sent again; it waits until this handler returns, then meets
  // the previous action. A fault comes back by itself when the faulting instruction runs
  // again, and the previous action sees it with its own address.
  if (!IsFault(number, info)) ::raise(number);
  errno = saved;
}

}  // namespace kit::text
