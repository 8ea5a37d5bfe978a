// Jobs.h: work queued on a looper, in its one queue.
#include "ui/kit/Jobs.h"

#include <deque>
#include <mutex>
#include <utility>

#include "ui/kit/Looper.h"

namespace kit {

bool Jobs::Post(BLooper& looper, std::function<void()> job, When when, const void* owner) {
  BLooper::Item item;
  item.job = std::move(job);
  item.when = when;
  item.owner = owner;
  return looper.Queue(std::move(item), false);
}

void Jobs::Forget(BLooper& looper, const void* owner) {
  // Declared before the lock, so the jobs and what they captured are destroyed after the mutex is
  // released.
  std::deque<BLooper::Item> dropped;
  std::lock_guard hold(looper.queue_mutex_);
  for (auto it = looper.queue_.begin(); it != looper.queue_.end();) {
    // Messages have no job and stay queued, even when `owner` is null.
    if (it->job && it->owner == owner) {
      dropped.push_back(std::move(*it));
      it = looper.queue_.erase(it);
    } else {
      ++it;
    }
  }
}

void Jobs::Serve(BLooper& looper) { looper.ServePending(); }

// Goes past the queue, so the message runs before anything still waiting there.
void Jobs::Dispatch(BLooper& looper, BMessage& message) { looper.DispatchMessage(&message); }

}  // namespace kit
