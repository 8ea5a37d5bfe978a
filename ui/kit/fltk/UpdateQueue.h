#pragma once
// The views whose state code changed, waiting for the application thread, and the doorbell
// that wakes FLTK's loop. Fl::awake is only rung once per batch: its pipe has room for a
// few thousand wake-ups and would drop or block on more.
#include <atomic>
#include <mutex>
#include <vector>

class BView;

namespace kit::fltk {

class UpdateQueue {
 public:
  // Application thread, once Fl::lock has set up FLTK's wake-up pipe: rings may reach it.
  void Arm();
  // Any thread: remembers the view (once) and rings.
  void Push(BView* view);
  // Any thread: wakes the loop without a view.
  void Ring();
  // Application thread: every view pushed since the last call; the next push rings again.
  std::vector<BView*> Take();
  // Application thread: the views are gone, their pending changes too.
  void Forget(const std::vector<const BView*>& views);

 private:
  std::mutex mutex_;
  std::vector<BView*> pending_;
  std::atomic<bool> armed_{false};
  std::atomic<bool> rung_{false};
};

}  // namespace kit::fltk
