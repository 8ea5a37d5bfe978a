#include "ui/kit/Activity.h"

namespace kit {

// A waiter counts itself before it first asks its condition, so a note that finds no
// waiter came before that asking, which then sees what the note was about.
void Activity::Note() {
  if (waiting_.load() == 0) return;
  std::lock_guard hold(mutex_);
  cv_.notify_all();
}

// The condition is asked with the mutex held, so a Note cannot slip in between the asking
// and the waiting.
bool Activity::WaitFor(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout) {
  waiting_.fetch_add(1);
  bool met;
  {
    std::unique_lock hold(mutex_);
    met = cv_.wait_for(hold, timeout, condition);
  }
  waiting_.fetch_sub(1);
  return met;
}

}  // namespace kit
