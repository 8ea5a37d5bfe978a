#include "Terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "Palette.h"

namespace kit::text {
namespace {

// A signal handler can reach no object, so the pipe's write end is the one piece of state
// it shares with the loop; -1 while no terminal is watched.
std::atomic<int> signal_pipe{-1};

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
constexpr char kWakeByte = 'w';
constexpr int kEscapeDelayMs = 25;  // long enough for a key's sequence, short for Escape
// Used when TERM is missing or unknown to the terminal database.
constexpr const char* kPlainTerminal = "vt100";
constexpr const char* kPasteOn = "\033[?2004h";
constexpr const char* kPasteOff = "\033[?2004l";

void OnSignal(int number) {
  const int saved = errno;
  const char byte = number == SIGWINCH ? 'r' : number == SIGHUP ? 'h' : 'i';
  const int fd = signal_pipe.load();
  if (fd >= 0) [[maybe_unused]] ssize_t ignored = ::write(fd, &byte, 1);
  errno = saved;
}

bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  if (!::isatty(a) || !::isatty(b) || ::fstat(a, &first) != 0 || ::fstat(b, &second) != 0)
    return false;
  return first.st_rdev == second.st_rdev;
}

// Values are UTF-8 whatever the session's locale; a plain "C" locale would show them as
// escapes, so it is widened to its UTF-8 form.
void UseUtf8() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (chosen == nullptr || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

// xterm-style terminals switch bracketed paste on and off with these.
bool KnowsBracketedPaste() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  for (const char* kind : {"xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot",
                           "vte", "konsole", "gnome", "st-"})
    if (std::strncmp(term, kind, std::strlen(kind)) == 0) return true;
  return false;
}

}  // namespace

Terminal::Terminal() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read_ = ends[0];
    wake_write_ = ends[1];
  }
  CollectDiagnostics();
  // From the start on, so that a Ctrl+C while the file is read is a close request too, and
  // so that curses, which only takes signals nobody handles, installs none of its own.
  InstallSignals();
}

Terminal::~Terminal() {
  Close();
  RestoreSignals();
  if (wake_read_ >= 0) ::close(wake_read_);
  if (wake_write_ >= 0) ::close(wake_write_);
}

// What is written to standard error while it shows on the screen curses paints would be
// torn by the next repaint, and what was written before would be hidden by the screen. So
// it goes to an unnamed file until the screen is left, then to the terminal.
void Terminal::CollectDiagnostics() {
  if (!SameTerminal(STDERR_FILENO, STDOUT_FILENO)) return;
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  collected_ = ::dup(::fileno(file));
  std::fclose(file);
  saved_stderr_ = ::dup(STDERR_FILENO);
  if (collected_ < 0 || saved_stderr_ < 0 || ::dup2(collected_, STDERR_FILENO) < 0) {
    if (saved_stderr_ >= 0) ::close(saved_stderr_);
    if (collected_ >= 0) ::close(collected_);
    saved_stderr_ = collected_ = -1;
  }
}

void Terminal::ReplayDiagnostics() {
  if (saved_stderr_ < 0) return;
  std::cerr.flush();
  std::fflush(stderr);
  ::dup2(saved_stderr_, STDERR_FILENO);
  ::close(saved_stderr_);
  saved_stderr_ = -1;
  CopyFile(collected_, STDERR_FILENO);
  ::close(collected_);
  collected_ = -1;
}

bool Terminal::Open() {
  if (screen_ != nullptr) return true;
  UseUtf8();
  have_modes_ = ::tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  ::set_escdelay(kEscapeDelayMs);
  const char* term = std::getenv("TERM");
  int status = 0;
  if (term == nullptr || *term == '\0' || ::setupterm(term, STDOUT_FILENO, &status) != OK)
    term = kPlainTerminal;
  else
    ::del_curterm(cur_term);  // only asked whether the description exists
  screen_ = ::newterm(term, stdout, stdin);
  if (screen_ == nullptr) return false;
  ::set_term(screen_);
  ::raw();
  ::noecho();
  ::nonl();
  ::keypad(stdscr, TRUE);
  ::nodelay(stdscr, TRUE);
  ::set_escdelay(kEscapeDelayMs);
  ::mousemask(BUTTON1_PRESSED | BUTTON2_PRESSED | BUTTON3_PRESSED, nullptr);
  ::mouseinterval(0);
  DefineKeys();
  // The screen is set up (alternate screen, keypad) before the mode goes straight out.
  ::refresh();
  if (KnowsBracketedPaste()) {
    paste_mode_ = true;
    WriteAll(STDOUT_FILENO, kPasteOn, std::strlen(kPasteOn));
  }
  SetColors(rgb_color{255, 255, 255, 255}, rgb_color{255, 255, 255, 255});
  const std::string leave = LeaveSequence();
  last_resort_.Arm({.leave = leave,
                    .screen = STDOUT_FILENO,
                    .modes = have_modes_ ? &saved_modes_ : nullptr,
                    .terminal = STDIN_FILENO,
                    .collected = collected_,
                    .terminal_stderr = saved_stderr_});
  return true;
}

void Terminal::Close() {
  last_resort_.Disarm();
  if (screen_ != nullptr) {
    if (paste_mode_) WriteAll(STDOUT_FILENO, kPasteOff, std::strlen(kPasteOff));
    paste_mode_ = false;
    ::mousemask(0, nullptr);
    ::curs_set(1);
    ::endwin();
    std::fflush(stdout);
    ::delscreen(screen_);
    screen_ = nullptr;
    if (have_modes_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
  }
  ReplayDiagnostics();
}

void Terminal::InstallSignals() {
  static_assert(std::size(kHandled) == kSignals);
  signal_pipe = wake_write_;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kHandled); ++i)
    ::sigaction(kHandled[i], &action, &saved_actions_[i]);
}

void Terminal::RestoreSignals() {
  for (size_t i = 0; i < std::size(kHandled); ++i)
    ::sigaction(kHandled[i], &saved_actions_[i], nullptr);
  signal_pipe = -1;
}

// Sequences xterm-style terminals send that the terminal database may not name.
void Terminal::DefineKeys() {
  ::define_key("\033[200~", kPasteStart);
  ::define_key("\033[201~", kPasteEnd);
  ::define_key("\033[6;5~", kCtrlPageDown);
  ::define_key("\033[5;5~", kCtrlPageUp);
  ::define_key("\033[17;2~", kShiftF6);
}

// What leaving the screen sends, as this terminal's database spells it: the mouse and the
// attributes off, the cursor shown, the keypad back to its own mode, the alternate screen
// left, and bracketed paste off.
std::string Terminal::LeaveSequence() const {
  std::string leave;
  auto add = [&leave](const char* value) {
    // Padding ("$<5>") is a delay for old terminals, not bytes to send.
    for (const char* at = value; *at != '\0'; ++at) {
      const char* end = at[0] == '$' && at[1] == '<' ? std::strchr(at, '>') : nullptr;
      if (end != nullptr)
        at = end;
      else
        leave += *at;
    }
  };
  auto capability = [](const char* name) -> const char* {
    const char* value = ::tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(static_cast<intptr_t>(-1))
               ? nullptr
               : value;
  };
  if (const char* mouse = capability("XM")) {
    if (const char* off = ::tiparm(mouse, 0)) add(off);
  }
  else if (const char* key = capability("kmous"); key != nullptr && key[0] == '\033')
    add("\033[?1000l");
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"})
    if (const char* value = capability(name)) add(value);
  if (paste_mode_) add(kPasteOff);
  return leave;
}

void Terminal::Wake() {
  if (rung_.exchange(true)) return;
  if (wake_write_ >= 0) [[maybe_unused]] ssize_t ignored = ::write(wake_write_, &kWakeByte, 1);
}

Arrived Terminal::Wait(bool watch_input) {
  Arrived arrived;
  const int input = input_gone_ || !watch_input ? -1 : STDIN_FILENO;
  pollfd watched[2] = {{wake_read_, POLLIN, 0}, {input, POLLIN, 0}};
  while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
  }
  if ((watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
      (watched[1].revents & POLLIN) == 0) {
    input_gone_ = true;
    arrived.hung_up = true;
  } else if ((watched[1].revents & POLLIN) != 0) {
    arrived.input = true;
  }
  // The next Wake must ring again, whatever this turn takes from the pipe.
  rung_ = false;
  char bytes[64];
  for (ssize_t got; (got = ::read(wake_read_, bytes, sizeof bytes)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      arrived.close_request |= bytes[i] == 'i';
      arrived.hung_up |= bytes[i] == 'h';
      arrived.resized |= bytes[i] == 'r';
    }
  }
  return arrived;
}

void Terminal::Resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    ::resizeterm(size.ws_row, size.ws_col);
}

// Without colours: the fields underlined, the focus in reverse video, the title in bold.
void Terminal::SetColors(rgb_color page, rgb_color panel) {
  auto at = [this](Role role) -> unsigned& { return attributes_[static_cast<int>(role)]; };
  at(Role::kPanel) = A_NORMAL;
  at(Role::kPage) = A_NORMAL;
  at(Role::kField) = A_UNDERLINE;
  at(Role::kFocus) = A_REVERSE;
  at(Role::kTitle) = A_BOLD;
  at(Role::kBox) = A_NORMAL;
  if (!::has_colors() || ::start_color() != OK || COLOR_PAIRS < 5) return;
  const int colors = COLORS;
  const auto black = static_cast<short>(COLOR_BLACK);
  const auto white = static_cast<short>(NearestColor({255, 255, 255, 255}, colors));
  ::init_pair(1, black, static_cast<short>(NearestColor(panel, colors)));
  ::init_pair(2, black, static_cast<short>(NearestColor(page, colors)));
  ::init_pair(3, black, white);
  ::init_pair(4, white, static_cast<short>(COLOR_BLUE));
  at(Role::kPanel) = COLOR_PAIR(1);
  at(Role::kPage) = COLOR_PAIR(2);
  at(Role::kField) = COLOR_PAIR(3);
  at(Role::kFocus) = COLOR_PAIR(4) | A_BOLD;
  at(Role::kTitle) = COLOR_PAIR(1) | A_BOLD;
  at(Role::kBox) = COLOR_PAIR(3);
}

unsigned Terminal::Attributes(Role role) const { return attributes_[static_cast<int>(role)]; }

}  // namespace kit::text
