#include "Activity.h"

namespace kit {

void Activity::Note() {
  std::lock_guard hold(mutex_);
  cv_.notify_all();
}

// The condition is asked with the mutex held, so a Note cannot slip in between the asking
// and the waiting.
bool Activity::WaitFor(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout) {
  std::unique_lock hold(mutex_);
  return cv_.wait_for(hold, timeout, condition);
}

}  // namespace kit
