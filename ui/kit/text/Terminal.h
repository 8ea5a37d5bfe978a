#pragma once
// The terminal the editor takes over: the curses screen, the self-pipe that wakes its loop
// (rung by other threads and by signal handlers), and the diagnostics collected while the
// screen is ours. Everything but Wake runs on the application thread.
#include <termios.h>

#include <atomic>
#include <csignal>
#include <string>

#include "../GraphicsDefs.h"
#include "LastResort.h"

struct screen;

namespace kit::text {

// How a part of the screen is drawn; the attributes follow what the terminal can show.
enum class Role { kPanel, kPage, kField, kFocus, kTitle, kBox, kCount };

// Keys that curses reports with codes of our own: far above its own codes and those it
// gives the terminal database's extended keys, and below what its key tables can hold.
enum OwnKey : int {
  kPasteStart = 0x7000,
  kPasteEnd,
  kCtrlPageDown,
  kCtrlPageUp,
  kShiftF6,
};

struct Arrived {
  bool input = false;          // the terminal has something to read
  bool close_request = false;  // SIGINT or SIGTERM
  bool hung_up = false;        // SIGHUP, or the terminal is gone
  bool resized = false;        // SIGWINCH
};

class Terminal {
 public:
  // Starts collecting standard error when it is the terminal the screen will take, and
  // turns SIGINT, SIGTERM, SIGHUP and SIGWINCH into bytes on the self-pipe.
  Terminal();
  ~Terminal();  // leaves the screen if it is still taken
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes the screen. False when curses cannot start on this terminal.
  bool Open();
  // Gives the screen back as it was found and prints the collected diagnostics.
  void Close();
  bool IsOpen() const { return screen_ != nullptr; }

  // Any thread: makes Wait return soon; rings once until Wait has seen it.
  void Wake();
  // Blocks until the terminal has input (when `watch_input`), a wake-up or a signal arrived.
  Arrived Wait(bool watch_input);
  // Takes the new size after a SIGWINCH.
  void Resize();

  // Colours for the page and the panel, nearest to the model's.
  void SetColors(rgb_color page, rgb_color panel);
  unsigned Attributes(Role role) const;

 private:
  void CollectDiagnostics();
  void ReplayDiagnostics();
  void InstallSignals();
  void RestoreSignals();
  void DefineKeys();
  std::string LeaveSequence() const;

  int wake_read_ = -1;
  int wake_write_ = -1;
  std::atomic<bool> rung_{false};
  int saved_stderr_ = -1;     // the terminal, while standard error goes to `collected_`
  int collected_ = -1;        // an unnamed file holding what was written meanwhile
  bool input_gone_ = false;   // the terminal hung up: it is not watched any more
  bool paste_mode_ = false;   // bracketed paste was switched on
  termios saved_modes_{};
  bool have_modes_ = false;
  screen* screen_ = nullptr;
  static constexpr int kSignals = 4;  // SIGINT, SIGTERM, SIGHUP, SIGWINCH
  struct sigaction saved_actions_[kSignals]{};
  unsigned attributes_[static_cast<int>(Role::kCount)]{};
  LastResort last_resort_;  // armed while the screen is taken
};

}  // namespace kit::text
