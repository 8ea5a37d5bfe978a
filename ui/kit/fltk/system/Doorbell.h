#pragma once
// What wakes FLTK's loop when something is queued for the application thread. Fl::awake
// is rung once until the loop answers: its pipe has room for a few thousand wake-ups and
// would drop or block on more.
#include <atomic>

namespace kit::fltk {

class Doorbell {
 public:
  // Application thread, once Fl::lock has set up FLTK's wake-up pipe: rings may reach it.
  void Arm();
  // Any thread. A ring before Arm stays noted; the loop pumps before its first wait.
  void Ring();
  // Application thread, just before the loop pumps: the next ring wakes it again.
  void Answer();

 private:
  std::atomic<bool> armed_{false};
  std::atomic<bool> rung_{false};
};

}  // namespace kit::fltk
