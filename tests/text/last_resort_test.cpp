// The terminal given back when the program dies of a signal: each case runs in a child
// whose terminal is a pty of its own, made raw after its modes were saved, and is read
// from the pty's other end while the child dies.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/kit/text/LastResort.h"

namespace {

using kit::text::LastResort;

constexpr char kLeave[] = "\033[?1049l<left the screen>";
// Written with a line break, which the restored modes show as "\r\n".
constexpr char kCollected[] = "collected while the screen was up";
constexpr int kSurvived = 7;  // the child's exit status when no signal ended it

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerHandlesFaults = true;
#else
constexpr bool kSanitizerHandlesFaults = false;
#endif

// Writes to a page that may only be read: a real fault, which no sanitizer sees coming.
void Fault() {
  void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return;
  *static_cast<volatile char*>(page) = 1;
}
void Abort() { std::abort(); }
void Quit() { ::kill(::getpid(), SIGQUIT); }
void User1() { ::kill(::getpid(), SIGUSR1); }
void RealTime() { ::kill(::getpid(), SIGRTMIN + 2); }
// The kernel's own signal, which no instruction brings back: it must be sent again.
void Alarm() {
  itimerval timer{};
  timer.it_value.tv_usec = 10000;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
  for (;;) ::pause();
}

struct Ended {
  int status = 0;
  std::string output;
  bool modes_restored = false;
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// In the child: standard error goes to an unnamed file, as while the screen is up; the
// terminal is made raw; then `before_arm` (a disposition the program was started with),
// the last resort armed (and disarmed again when `disarm`), and `die`.
[[noreturn]] void Child(int terminal, const termios& before, void (*before_arm)(),
                        void (*die)(), bool disarm) {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  std::FILE* file = std::tmpfile();
  const int collected = file != nullptr ? ::fileno(file) : -1;
  kit::text::WriteAll(collected, kCollected, std::strlen(kCollected));
  kit::text::WriteAll(collected, "\n", 1);
  ::dup2(collected, STDERR_FILENO);
  termios raw = before;
  ::cfmakeraw(&raw);
  ::tcsetattr(terminal, TCSANOW, &raw);
  if (before_arm != nullptr) before_arm();
  static LastResort resort;
  resort.Arm({.leave = kLeave, .screen = terminal, .modes = &before, .terminal = terminal,
              .collected = collected, .terminal_stderr = terminal});
  if (disarm) resort.Disarm();
  die();
  ::_exit(kSurvived);
}

Ended RunChild(void (*before_arm)(), void (*die)(), bool disarm = false) {
  Ended ended;
  int master = -1;
  int terminal = -1;
  if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "no pty: " << std::strerror(errno);
    return ended;
  }
  termios before{};
  ::tcgetattr(terminal, &before);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    Child(terminal, before, before_arm, die, disarm);
  }
  // The pty is read while the child writes, since a sanitizer's report may not fit in
  // its buffer; the child's end stays open here, so that its modes can be read after.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool done = false;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    pollfd watched{master, POLLIN, 0};
    const bool readable = ::poll(&watched, 1, 50) > 0;
    done = ::waitpid(child, &ended.status, WNOHANG) == child;
    for (char buffer[4096]; readable || done;) {
      pollfd again{master, POLLIN, 0};
      if (::poll(&again, 1, 0) <= 0) break;
      const ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      ended.output.append(buffer, static_cast<size_t>(got));
    }
  }
  if (!done) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &ended.status, 0);
    ADD_FAILURE() << "the child did not end";
  }
  termios after{};
  ended.modes_restored = ::tcgetattr(terminal, &after) == 0 && SameModes(before, after);
  ::close(master);
  ::close(terminal);
  return ended;
}

int Signal(const Ended& ended) { return WIFSIGNALED(ended.status) ? WTERMSIG(ended.status) : 0; }

// The leave sequence once, the modes back, the collected diagnostics after it; and the
// program still ends by the signal it got, under the default action.
TEST(LastResort, GivesTheTerminalBackAndDiesOfTheSignal) {
  struct Case {
    const char* what;
    void (*die)();
    int signal;
  };
  const Case cases[] = {
      {"an abort", Abort, SIGABRT},
      {"SIGQUIT sent", Quit, SIGQUIT},
      {"a fault", Fault, SIGSEGV},
      {"SIGUSR1 sent", User1, SIGUSR1},
      {"a real-time signal sent", RealTime, 0},
      {"a timer's alarm", Alarm, SIGALRM},
  };
  for (const Case& c : cases) {
    const Ended ended = RunChild(nullptr, c.die);
    const size_t leave = ended.output.find(kLeave);
    ASSERT_NE(leave, std::string::npos) << c.what << ": " << ended.output;
    EXPECT_EQ(ended.output.find(kLeave, leave + 1), std::string::npos) << c.what;
    EXPECT_NE(ended.output.find(std::string(kCollected) + "\r\n", leave), std::string::npos)
        << c.what;
    EXPECT_TRUE(ended.modes_restored) << c.what;
    if (c.signal == SIGSEGV && kSanitizerHandlesFaults) {
      // The sanitizer's handler, which was there before, still reports the fault itself.
      EXPECT_NE(ended.output.find("SEGV", leave), std::string::npos) << ended.output;
      EXPECT_FALSE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == kSurvived);
    } else {
      EXPECT_EQ(Signal(ended), c.signal != 0 ? c.signal : SIGRTMIN + 2)
          << c.what << ": status " << ended.status;
    }
  }
}

// Nothing is given back when nothing ends the program: a signal it was started with
// ignored stays ignored, and once disarmed the previous action is back.
TEST(LastResort, LeavesIgnoredSignalsAndDisarmsCompletely) {
  const Ended started_ignoring = RunChild([] { std::signal(SIGQUIT, SIG_IGN); }, Quit);
  EXPECT_TRUE(WIFEXITED(started_ignoring.status) &&
              WEXITSTATUS(started_ignoring.status) == kSurvived)
      << started_ignoring.status;
  EXPECT_EQ(started_ignoring.output.find(kLeave), std::string::npos);

  const Ended disarmed = RunChild(nullptr, Quit, /*disarm=*/true);
  EXPECT_EQ(Signal(disarmed), SIGQUIT);
  EXPECT_EQ(disarmed.output.find(kLeave), std::string::npos);
  EXPECT_FALSE(disarmed.modes_restored);
}

}  // namespace
