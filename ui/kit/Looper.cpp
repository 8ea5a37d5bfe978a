#include "Looper.h"

#include <cassert>

#include "AppThread.h"

BLooper::BLooper(const char* name) : BHandler(name) {}

BLooper::~BLooper() = default;

status_t BLooper::PostMessage(uint32 what) {
  BMessage message(what);
  return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message) {
  std::unique_lock lock(queue_mutex_);
  if (message == nullptr) return B_BAD_VALUE;
  if (stopping_) return B_ERROR;
  queue_.push_back(*message);
  lock.unlock();
  queue_cv_.notify_one();
  MessageQueued();
  return B_OK;
}

void BLooper::PostFirst(uint32 what) {
  std::unique_lock lock(queue_mutex_);
  queue_.emplace_front(what);
  lock.unlock();
  queue_cv_.notify_one();
  MessageQueued();
}

void BLooper::MessageQueued() {}

// The application thread serves alerts while it waits, so that a window thread holding its
// lock inside an alert can always finish.
bool BLooper::Lock() {
  if (!lock_.try_lock()) {
    if (kit::AppThread::IsCurrent())
      kit::AppThread::WaitServing([this] { return lock_.try_lock(); });
    else
      lock_.lock();
  }
  owner_ = std::this_thread::get_id();
  ++lock_depth_;
  return true;
}

void BLooper::Unlock() {
  assert(IsLocked());
  if (--lock_depth_ == 0) owner_ = std::thread::id{};
  lock_.unlock();
}

void BLooper::UnlockAll() {
  while (IsLocked()) Unlock();
}

bool BLooper::IsLocked() const { return owner_.load() == std::this_thread::get_id(); }

bool BLooper::IsIdle() const {
  std::lock_guard lock(queue_mutex_);
  return queue_.empty() && !busy_;
}

bool BLooper::QuitRequested() { return true; }

void BLooper::DispatchMessage(BMessage* message) { MessageReceived(message); }

bool BLooper::DispatchPending() {
  std::unique_lock lock(queue_mutex_);
  if (stopping_) return false;
  std::deque<BMessage> batch;
  batch.swap(queue_);
  busy_ = true;
  lock.unlock();
  for (BMessage& message : batch) {
    if (IsStopping()) break;
    Lock();
    DispatchMessage(&message);
    Unlock();
  }
  lock.lock();
  busy_ = false;
  return !stopping_;
}

void BLooper::WaitForMessages() {
  std::unique_lock lock(queue_mutex_);
  queue_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
}

void BLooper::StopLooping() {
  std::unique_lock lock(queue_mutex_);
  stopping_ = true;
  lock.unlock();
  queue_cv_.notify_all();
}

bool BLooper::IsStopping() const {
  std::lock_guard lock(queue_mutex_);
  return stopping_;
}
