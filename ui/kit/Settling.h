#pragma once
// Internal to the layer: which windows have not yet applied the last action a realisation
// is waiting on, so that keys typed meanwhile can wait too and then act on what that action
// made of the views. Both realisations keep one, on the application thread.
//
// Each wait has its own sequence number, and a window's acknowledgement names the number it
// answers: only the answer to a window's latest wait ends it, so a late answer to an older
// wait (one the bound gave up on, say) can never end a newer one. The window answers once
// it has applied everything queued for it before the wait, from a job queued behind the
// copies of what those actions changed: by the time the wait ends, the screen shows them.
//
// No timer is needed for that to hold. A bound of kBoundMs stays as a safety net against a
// window that never answers (its thread stuck), so that the keyboard cannot freeze for good;
// reaching it says so in one line on standard error.
#include <chrono>
#include <cstdint>
#include <functional>
#include <unordered_map>

class BWindow;

namespace kit {

class Settling {
 public:
  static constexpr int kBoundMs = 5000;

  // `settled` runs on the application thread whenever the last wait has ended.
  explicit Settling(std::function<void()> settled = {});

  // Application thread: a new wait on `window`, ended once it has applied every action
  // queued for it so far.
  void Await(BWindow& window);
  // Some window has not answered its latest wait.
  bool Waiting() const;
  // The window is closing: what its queue still held is dropped, and so is its wait.
  void Forget(const BWindow& window);
  // Milliseconds left until the latest wait reaches the bound; -1 while nothing is awaited.
  int MsToBound() const;
  // The bound was reached: one line on standard error, and every wait is dropped.
  void GiveUp();

 private:
  void Answered(const BWindow* window, uint64_t sequence);
  void Ended();

  std::unordered_map<const BWindow*, uint64_t> awaited_;  // window -> its latest wait
  uint64_t last_ = 0;
  std::chrono::steady_clock::time_point since_;  // when the latest wait began
  std::function<void()> settled_;
};

}  // namespace kit
