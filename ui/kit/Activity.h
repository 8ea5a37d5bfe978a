#pragma once
// Internal to the layer: lets a test wait for a condition without polling. Every looper
// notes each item it has handled, and the headless realisation each event of its own; a
// waiter asks its condition again then. The notes stay in the loop because the tests of
// the headless and of the real windows both wait this way; while nobody waits (the
// program itself never does) a note costs one atomic load.
#include <atomic>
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
  std::atomic<int> waiting_{0};
  std::mutex mutex_;
  std::condition_variable cv_;
};

// The running application's, or none.
Activity* TheActivity();

}  // namespace kit
