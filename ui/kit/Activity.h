#pragma once
// Internal to the layer: lets a test wait for a condition without polling. Every looper
// notes each item it has handled, and the headless realisation each event of its own; a
// waiter asks its condition again then.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kit {

class Activity {
 public:
  void Note();
  // True once `condition` holds, false when the timeout passes first.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
};

// The running application's, or none.
Activity* TheActivity();

}  // namespace kit
