#pragma once
// A looper owns a queue and a lock that the thread holding it may take again. The queue
// carries messages and, inside the layer, jobs (see Jobs.h), handled one at a time in the
// order they were queued.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "ui/kit/Handler.h"
#include "ui/kit/Jobs.h"

class BLooper : public BHandler {
 public:
  explicit BLooper(const char* name = nullptr);
  ~BLooper() override;

  // Queues a copy of the message (or a new one with the code) and returns at once.
  status_t PostMessage(uint32 what);
  status_t PostMessage(BMessage* message);

  // Recursive: the holder may lock again; each Lock needs its Unlock. The application
  // thread, while it waits for a window's lock, keeps serving what window threads hand it
  // (their alerts), so that a window holding its lock inside an alert can always finish.
  bool Lock();
  void Unlock();
  bool IsLocked() const;  // held by the calling thread

  // Nothing is queued and nothing is being handled.
  bool IsIdle() const;

  virtual bool QuitRequested();

 protected:
  // Handles one message; the caller holds the lock.
  virtual void DispatchMessage(BMessage* message);
  // Handles what was queued when it was called, one item at a time: a message under the
  // looper's lock, a job as it is. Returns false once the looper has been told to stop.
  bool DispatchPending();
  // Blocks until something is queued or the looper is told to stop.
  void WaitForMessages();
  void StopLooping();
  bool IsStopping() const;
  // Queues the message ahead of everything already queued.
  void PostFirst(uint32 what);
  // A looper whose thread sleeps in the realisation's event loop (the application) has the
  // realisation woken whenever something is queued for it.
  enum class Waking { kByQueue, kByRealization };
  BLooper(const char* name, Waking waking);
  // Releases every level of the lock the calling thread holds.
  void UnlockAll();

  // Runs the kAnyTime jobs as they arrive until `done` holds. `done` is asked with the
  // queue's mutex held, first and again whenever something is queued or Notify is called.
  void ServeUntil(const std::function<bool()>& done);
  // Runs the kAnyTime jobs queued now, without waiting.
  void ServePending();
  // Something a ServeUntil caller waits for may have happened.
  void Notify();
  // Runs the jobs still queued, in order, and drops the messages.
  void RunJobs();
  // Drops everything queued; jobs posted from now on are refused.
  void CloseQueue();

 private:
  friend class kit::Jobs;
  struct Item {
    BMessage message;
    std::function<void()> job;  // when set, runs instead of the message being dispatched
    kit::When when = kit::When::kInTurn;
    const void* owner = nullptr;
  };
  bool Queue(Item item, bool first);
  void Handle(Item& item);
  // The caller holds `hold`, on the queue's mutex.
  void HandleTaken(std::unique_lock<std::mutex>& hold, Item item);
  Item Take(std::deque<Item>::iterator at);
  std::deque<Item>::iterator FirstAnyTime();
  // The lock is free or ours: take it (one level more). The caller holds lock_mutex_.
  bool TryTake(std::thread::id me);

  mutable std::mutex queue_mutex_;
  std::condition_variable queue_cv_;
  std::deque<Item> queue_;
  const Waking waking_;
  bool stopping_ = false;     // messages are refused and no longer handled
  bool closed_ = false;       // jobs are refused too
  int busy_ = 0;              // items taken out of the queue and being handled

  mutable std::mutex lock_mutex_;
  std::condition_variable lock_cv_;
  std::thread::id owner_{};
  int lock_depth_ = 0;
  bool app_waits_ = false;  // the application thread waits for this lock
};
