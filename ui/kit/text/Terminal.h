#pragma once
// The terminal the editor takes over: the curses screen, the self-pipe that wakes its loop
// (rung by other threads and by signal handlers), and the diagnostics collected while the
// screen is ours. Everything but Wake runs on the application thread.
#include <termios.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/GraphicsDefs.h"
#include "ui/kit/text/InputParser.h"
#include "ui/kit/text/LastResort.h"

struct screen;

namespace kit::text {

// How a part of the screen is drawn; the attributes follow what the terminal can show.
// kTitle is also the current tab's; kDefault is the default button's when not focused.
// A focused text field is kEditing, the selected text in it kSelection.
enum class Role {
  kPanel, kPage, kField, kFocus, kTitle, kBox, kDefault, kEditing, kSelection, kCount
};

struct Arrived {
  bool input = false;          // the terminal has something to read
  bool close_request = false;  // SIGINT or SIGTERM
  bool hung_up = false;        // SIGHUP, or the terminal is gone
  bool resized = false;        // SIGWINCH
  bool suspend = false;        // SIGTSTP
  bool continued = false;      // SIGCONT
  bool woken = false;          // Wake was called
};

struct Cell {
  int row = 0;
  int col = 0;
};

class Terminal {
 public:
  // Starts collecting standard error when it is the terminal the screen will take, and
  // turns SIGINT, SIGTERM, SIGHUP and SIGWINCH into bytes on the self-pipe.
  Terminal();
  ~Terminal();  // leaves the screen if it is still taken
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes the screen. False when curses cannot start on this terminal, or when the
  // terminal cannot move its cursor; Refusal then says why.
  bool Open();
  const std::string& Refusal() const { return refusal_; }
  // Gives the screen back as it was found and prints the collected diagnostics.
  void Close();
  bool IsOpen() const { return screen_ != nullptr; }
  // The keys the terminal's description lists, as it sends them while the screen is taken
  // (keypad-transmit mode on); empty before Open.
  const std::vector<DescribedKey>& Keys() const { return keys_; }
  // Whether the terminal's characters are UTF-8 (the locale's character set, LC_CTYPE);
  // known once Open has chosen the locale.
  bool Utf8() const { return utf8_; }

  // Any thread: makes Wait return soon; rings once until Wait has seen it. A ring that
  // comes while Wait is draining the pipe may be taken with that turn's: the caller looks
  // at what it was woken for after Wait returns, so nothing rung before that is missed.
  void Wake();
  // For tests: runs inside Wait once the pipe is drained, just before the next Wake is let
  // ring again.
  void SetDrainedHook(void (*hook)(void* context), void* context);
  // Blocks until the terminal has input (when `watch_input`), a wake-up or a signal
  // arrived, or `timeout_ms` passed (never when it is negative).
  Arrived Wait(bool watch_input, int timeout_ms);
  // Appends what the terminal has sent; false once it is gone.
  bool Read(std::string& into);
  // Takes the new size after a SIGWINCH.
  void Resize();
  // Gives the terminal back and stops the process, as Ctrl+Z does in a shell; takes the
  // terminal again once the process goes on.
  void Suspend();
  // The process went on after a stop: its modes, paste, mouse and picture again.
  void Resume();
  // The cursor where a screen reader looks: on the focus; hidden with none.
  void PlaceCursor(const std::optional<Cell>& cell);

  // Colours for the page and the panel, nearest to the model's.
  void SetColors(rgb_color page, rgb_color panel);
  unsigned Attributes(Role role) const;

 private:
  void CollectDiagnostics();
  void ReplayDiagnostics();
  void InstallSignals();
  void RestoreSignals();
  void ArmLastResort();
  std::string LeaveSequence() const;
  void ModesOn();
  void ModesOff();

  int wake_read_ = -1;
  int wake_write_ = -1;
  std::atomic<bool> rung_{false};  // a byte of Wake's is in the pipe, or Wait is draining it
  void (*drained_hook_)(void*) = nullptr;
  void* drained_context_ = nullptr;
  int saved_stderr_ = -1;     // the terminal, while standard error goes to `collected_`
  int collected_ = -1;        // an unnamed file holding what was written meanwhile
  bool input_gone_ = false;   // the terminal hung up: it is not watched any more
  bool has_alternate_ = false;  // the terminal keeps the screen it had apart
  int cursor_shown_ = -1;        // as curses last set it; -1 unknown
  std::string refusal_;
  std::string leave_;
  std::string keypad_on_;   // the description's smkx, without padding
  std::string keypad_off_;  // its rmkx
  std::vector<DescribedKey> keys_;
  bool utf8_ = true;
  termios saved_modes_{};
  bool have_modes_ = false;
  screen* screen_ = nullptr;
  static constexpr int kSignals = 6;  // SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT
  struct sigaction saved_actions_[kSignals]{};
  unsigned attributes_[static_cast<int>(Role::kCount)]{};
  LastResort last_resort_;  // armed while the screen is taken
};

}  // namespace kit::text
