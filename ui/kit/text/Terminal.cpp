#include "ui/kit/text/Terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "ui/kit/text/DescribedKeys.h"
#include "ui/kit/text/Palette.h"

namespace kit::text {
namespace {

// A signal handler can reach no object, so the pipe's write end is the one piece of state
// it shares with the loop; -1 while no terminal is watched.
std::atomic<int> signal_pipe{-1};

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
constexpr char kWakeByte = 'w';
// Used when TERM is missing or unknown to the terminal database.
constexpr const char* kPlainTerminal = "vt100";
// Mouse presses (in the long form too, for columns past 223) and bracketed paste, asked of
// every terminal: one that has them not ignores the request.
constexpr std::string_view kMouseOn = "\033[?1000h\033[?1006h";
constexpr std::string_view kPasteOn = "\033[?2004h";
constexpr std::string_view kModesOff = "\033[?2004l\033[?1006l\033[?1000l";

// GNU screen (which names its session in STY) holds an Escape back while mouse reports
// are on, until the next key comes, and then sends both at once: Escape would never act
// on its own. There the mouse is not asked for.
bool WantsMouse() { return std::getenv("STY") == nullptr; }

char ByteOf(int number) {
  switch (number) {
    case SIGWINCH: return 'r';
    case SIGHUP: return 'h';
    case SIGTSTP: return 'z';
    case SIGCONT: return 'c';
    default: return 'i';
  }
}

void OnSignal(int number) {
  const int saved = errno;
  const char byte = ByteOf(number);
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

// Values are UTF-8 whatever the session's locale. The terminal speaks the locale's
// character set: a plain "C" locale would show every other character as an escape, so it
// is widened to its UTF-8 form; another character set (Latin-1, say) is converted to at
// the terminal's edge. Returns whether the terminal's characters are UTF-8.
bool UseLocale() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (chosen == nullptr || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
  return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
}

const char* Capability(const char* name) {
  const char* value = ::tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(static_cast<intptr_t>(-1))
             ? nullptr
             : value;
}

// A terminal that cannot address its cursor (dumb, hard-copy) would print every redraw
// below the last one.
bool CanMoveCursor() { return Capability("cup") != nullptr && ::tigetflag("hc") <= 0; }

void Send(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

// A capability's bytes to send: padding ("$<5>") is a delay for old terminals, not bytes.
std::string Plain(const char* value) {
  std::string plain;
  if (value == nullptr) return plain;
  for (const char* at = value; *at != '\0'; ++at) {
    const char* end = at[0] == '$' && at[1] == '<' ? std::strchr(at, '>') : nullptr;
    if (end != nullptr)
      at = end;
    else
      plain += *at;
  }
  return plain;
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
  utf8_ = UseLocale();
  have_modes_ = ::tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  const char* term = std::getenv("TERM");
  int status = 0;
  if (term == nullptr || *term == '\0' || ::setupterm(term, STDOUT_FILENO, &status) != OK) {
    term = kPlainTerminal;
  } else {
    const bool movable = CanMoveCursor();
    ::del_curterm(cur_term);  // only asked about the description
    if (!movable) {
      refusal_ = std::string("text mode needs a terminal that can move the cursor (TERM=") +
                 term + ")";
      return false;
    }
  }
  screen_ = ::newterm(term, stdout, stdin);
  if (screen_ == nullptr) return false;
  ::set_term(screen_);
  ::raw();
  ::noecho();
  ::nonl();
  // The keys are read from the terminal and parsed here, not by curses: it never reads,
  // and it does not cut a redraw short for keys waiting.
  ::keypad(stdscr, FALSE);
  ::typeahead(-1);
  has_alternate_ = Capability("smcup") != nullptr;
  keypad_on_ = Plain(Capability("smkx"));
  keypad_off_ = Plain(Capability("rmkx"));
  keys_ = KeysOfDescription();
  cursor_shown_ = -1;
  // The screen is set up (alternate screen) before the modes go straight out.
  ::refresh();
  ModesOn();
  SetColors(rgb_color{255, 255, 255, 255}, rgb_color{255, 255, 255, 255});
  leave_ = LeaveSequence();
  ArmLastResort();
  return true;
}

// Mouse, paste and keypad-transmit mode, in which the keys send what the description
// lists for them.
void Terminal::ModesOn() {
  if (WantsMouse()) Send(kMouseOn);
  Send(kPasteOn);
  Send(keypad_on_);
}

void Terminal::ModesOff() {
  Send(keypad_off_);
  Send(kModesOff);
}

void Terminal::ArmLastResort() {
  last_resort_.Arm({.leave = leave_,
                    .screen = STDOUT_FILENO,
                    .modes = have_modes_ ? &saved_modes_ : nullptr,
                    .terminal = STDIN_FILENO,
                    .collected = collected_,
                    .terminal_stderr = saved_stderr_});
}

// Without an alternate screen the picture would stay under the shell's prompt: it is
// cleared, and curses leaves the cursor on the bottom line.
void Terminal::Close() {
  last_resort_.Disarm();
  if (screen_ != nullptr) {
    ModesOff();
    if (!has_alternate_) {
      ::erase();
      ::refresh();
    }
    ::curs_set(1);
    ::endwin();
    std::fflush(stdout);
    ::delscreen(screen_);
    screen_ = nullptr;
    if (have_modes_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
  }
  ReplayDiagnostics();
}

void Terminal::Suspend() {
  if (screen_ == nullptr) return;
  last_resort_.Disarm();
  ModesOff();
  ::endwin();
  std::fflush(stdout);
  // Stopped as the default action stops, with the whole process group as Ctrl+Z stops
  // it where the terminal's driver sees it (a wrapper, `make run`); this returns once the
  // process goes on.
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  ::kill(0, SIGTSTP);
  // Another thread may take the signal a moment later: our handler comes back only once
  // it has been taken, so that it does not see this stop as a new one.
  sigset_t pending;
  for (int tries = 0; tries < 10000 && ::sigpending(&pending) == 0 &&
                      ::sigismember(&pending, SIGTSTP) == 1;
       ++tries)
    ::sched_yield();
  ::sigaction(SIGTSTP, &ours, nullptr);
  Resume();
}

// The shell may have set its own modes meanwhile, and drawn over the screen.
void Terminal::Resume() {
  if (screen_ == nullptr) return;
  ::reset_prog_mode();
  ::clearok(curscr, TRUE);
  cursor_shown_ = -1;
  ::refresh();
  ModesOn();
  ArmLastResort();
}

void Terminal::PlaceCursor(const std::optional<Cell>& cell) {
  if (cell) ::move(cell->row, cell->col);
  const int shown = cell ? 1 : 0;
  if (shown == cursor_shown_) return;
  ::curs_set(shown);
  cursor_shown_ = shown;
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

// What leaving the screen sends, as this terminal's database spells it: the mouse and
// paste off, the attributes off, the cursor shown, the keypad back to its own mode, the
// alternate screen left, or without one the picture cleared and the cursor on the last row.
std::string Terminal::LeaveSequence() const {
  std::string leave(kModesOff);
  auto add = [&leave](const char* value) { leave += Plain(value); };
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) add(Capability(name));
  if (!has_alternate_) {
    add(Capability("clear"));
    if (const char* move = Capability("cup")) add(::tiparm(move, LINES - 1, 0));
  }
  return leave;
}

void Terminal::Wake() {
  if (rung_.exchange(true)) return;
  if (wake_write_ >= 0) [[maybe_unused]] ssize_t ignored = ::write(wake_write_, &kWakeByte, 1);
}

Arrived Terminal::Wait(bool watch_input, int timeout_ms) {
  Arrived arrived;
  const int input = input_gone_ || !watch_input ? -1 : STDIN_FILENO;
  pollfd watched[2] = {{wake_read_, POLLIN, 0}, {input, POLLIN, 0}};
  while (::poll(watched, 2, timeout_ms) < 0 && errno == EINTR) {
  }
  if ((watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
      (watched[1].revents & POLLIN) == 0) {
    input_gone_ = true;
    arrived.hung_up = true;
  } else if ((watched[1].revents & POLLIN) != 0) {
    arrived.input = true;
  }
  char bytes[64];
  for (ssize_t got; (got = ::read(wake_read_, bytes, sizeof bytes)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      arrived.woken |= bytes[i] == kWakeByte;
      arrived.close_request |= bytes[i] == 'i';
      arrived.hung_up |= bytes[i] == 'h';
      arrived.resized |= bytes[i] == 'r';
      arrived.suspend |= bytes[i] == 'z';
      arrived.continued |= bytes[i] == 'c';
    }
  }
  if (drained_hook_ != nullptr) drained_hook_(drained_context_);
  // Only now may the next Wake write again: cleared before the drain, a Wake in between
  // would write a byte the drain takes and leave the latch set over an empty pipe, and
  // every later Wake would write nothing.
  rung_ = false;
  return arrived;
}

void Terminal::SetDrainedHook(void (*hook)(void* context), void* context) {
  drained_hook_ = hook;
  drained_context_ = context;
}

bool Terminal::Read(std::string& into) {
  if (input_gone_) return false;
  char bytes[4096];
  const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (got > 0) {
    into.append(bytes, static_cast<size_t>(got));
    return true;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  input_gone_ = true;
  return false;
}

void Terminal::Resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    ::resizeterm(size.ws_row, size.ws_col);
  // The last resort leaves the cursor on the bottom row of the new size.
  if (screen_ != nullptr && !has_alternate_) {
    leave_ = LeaveSequence();
    ArmLastResort();
  }
}

// Without colours (or with NO_COLOR set): the fields underlined, the focus and a
// selection in reverse video, the focused text field in bold, the title, the current tab
// and the default button in bold. With colours, the emphasis is bold blue: bold black is
// drawn grey where the palette has 8 or 16 colours. The focused text field is yellow,
// unlike the page (near cyan), the other fields (white) and its selected text (white on
// blue), in every palette.
void Terminal::SetColors(rgb_color page, rgb_color panel) {
  auto at = [this](Role role) -> unsigned& { return attributes_[static_cast<int>(role)]; };
  at(Role::kPanel) = A_NORMAL;
  at(Role::kPage) = A_NORMAL;
  at(Role::kField) = A_UNDERLINE;
  at(Role::kFocus) = A_REVERSE | A_BOLD;
  at(Role::kTitle) = A_BOLD;
  at(Role::kBox) = A_NORMAL;
  at(Role::kDefault) = A_UNDERLINE | A_BOLD;
  at(Role::kEditing) = A_UNDERLINE | A_BOLD;
  at(Role::kSelection) = A_REVERSE;
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color != nullptr && *no_color != '\0') return;
  if (!::has_colors() || ::start_color() != OK || COLOR_PAIRS < 8) return;
  const int colors = COLORS;
  const auto black = static_cast<short>(COLOR_BLACK);
  const auto blue = static_cast<short>(COLOR_BLUE);
  const auto white = static_cast<short>(NearestColor({255, 255, 255, 255}, colors));
  const auto panel_color = static_cast<short>(NearestColor(panel, colors));
  ::init_pair(1, black, panel_color);
  ::init_pair(2, black, static_cast<short>(NearestColor(page, colors)));
  ::init_pair(3, black, white);
  ::init_pair(4, white, blue);
  ::init_pair(5, blue, panel_color);
  ::init_pair(6, blue, white);
  ::init_pair(7, black, static_cast<short>(COLOR_YELLOW));
  at(Role::kPanel) = COLOR_PAIR(1);
  at(Role::kPage) = COLOR_PAIR(2);
  at(Role::kField) = COLOR_PAIR(3);
  at(Role::kFocus) = COLOR_PAIR(4) | A_BOLD;
  at(Role::kTitle) = COLOR_PAIR(5) | A_BOLD;
  at(Role::kBox) = COLOR_PAIR(3);
  at(Role::kDefault) = COLOR_PAIR(6) | A_BOLD;
  at(Role::kEditing) = COLOR_PAIR(7);
  at(Role::kSelection) = COLOR_PAIR(4);
}

unsigned Terminal::Attributes(Role role) const { return attributes_[static_cast<int>(role)]; }

}  // namespace kit::text
