#pragma once
// A looper owns a queue of messages and a lock that the thread holding it may take again.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Handler.h"

class BLooper : public BHandler {
 public:
  explicit BLooper(const char* name = nullptr);
  ~BLooper() override;

  // Queues a copy of the message (or a new one with the code) and returns at once.
  status_t PostMessage(uint32 what);
  status_t PostMessage(BMessage* message);

  // Recursive: the holder may lock again; each Lock needs its Unlock.
  bool Lock();
  void Unlock();
  bool IsLocked() const;  // held by the calling thread

  // Nothing is queued and no message is being handled.
  bool IsIdle() const;

  virtual bool QuitRequested();

 protected:
  // Handles one message; the caller holds the lock.
  virtual void DispatchMessage(BMessage* message);
  // Takes every queued message out under the queue lock and dispatches each under the
  // looper lock. Returns false once the looper has been told to stop.
  bool DispatchPending();
  // Blocks until a message is queued or the looper is told to stop.
  void WaitForMessages();
  void StopLooping();
  bool IsStopping() const;
  // Queues the message ahead of everything already queued.
  void PostFirst(uint32 what);
  // Called after a message has been queued, on the posting thread.
  virtual void MessageQueued();
  // Releases every level of the lock the calling thread holds.
  void UnlockAll();

 private:
  mutable std::mutex queue_mutex_;
  std::condition_variable queue_cv_;
  std::deque<BMessage> queue_;
  bool stopping_ = false;
  bool busy_ = false;  // a batch taken out of the queue is being handled

  std::recursive_mutex lock_;
  std::atomic<std::thread::id> owner_{};
  int lock_depth_ = 0;
};
