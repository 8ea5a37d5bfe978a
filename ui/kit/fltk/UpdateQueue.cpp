#include "UpdateQueue.h"

#include <algorithm>

#include <FL/Fl.H>

namespace kit::fltk {

void UpdateQueue::Arm() { armed_ = true; }

void UpdateQueue::Push(BView* view) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (std::find(pending_.begin(), pending_.end(), view) == pending_.end())
      pending_.push_back(view);
  }
  Ring();
}

// A ring before Arm stays noted in rung_; the loop looks at the queue before its first wait.
void UpdateQueue::Ring() {
  if (!rung_.exchange(true) && armed_) Fl::awake();
}

std::vector<BView*> UpdateQueue::Take() {
  rung_ = false;
  std::lock_guard<std::mutex> hold(mutex_);
  std::vector<BView*> taken;
  taken.swap(pending_);
  return taken;
}

void UpdateQueue::Forget(const std::vector<const BView*>& views) {
  std::lock_guard<std::mutex> hold(mutex_);
  std::erase_if(pending_, [&views](const BView* view) {
    return std::find(views.begin(), views.end(), view) != views.end();
  });
}

}  // namespace kit::fltk
