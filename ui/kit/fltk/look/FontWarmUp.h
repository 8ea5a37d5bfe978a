#pragma once
// The font library's set-up (reading its configuration and its caches of the installed
// fonts), which the first text measured would otherwise wait for, done on a thread of its
// own while the toolkit sets up the display: neither needs the other.
#include <thread>

namespace kit::fltk {

// Begins the set-up when made; waits for it to end when destroyed.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp() { thread_.join(); }
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace kit::fltk
