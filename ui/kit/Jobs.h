#pragma once
// Internal to the layer: work queued on a looper's thread, in one queue with its messages.
// The application thread's jobs (deleting a window, showing an alert handed over by a
// window thread, the realisation's updates) and a window's input all travel this way.
#include <functional>

#include "ui/kit/SupportDefs.h"

class BLooper;
class BMessage;

namespace kit {

enum class When {
  kInTurn,   // only in the looper's own turn, in order with its messages
  kAnyTime,  // also while its thread waits (for a lock, a thread's end, an alert's answer)
};

class Jobs {
 public:
  // Queues the job; false (and the job is dropped) once the looper no longer takes jobs.
  // A job tagged with an owner can be dropped by it (Forget) before it runs.
  static bool Post(BLooper& looper, std::function<void()> job, When when = When::kInTurn,
                   const void* owner = nullptr);
  // Drops the queued jobs of that owner.
  static void Forget(BLooper& looper, const void* owner);
  // Runs the kAnyTime jobs queued now (the realisation's updates among them), for a test
  // of a realisation that runs the realisation's loop without the application's.
  static void Serve(BLooper& looper);
  // Dispatches the message at once, on the calling thread, which holds the looper's lock.
  static void Dispatch(BLooper& looper, BMessage& message);
};

}  // namespace kit
