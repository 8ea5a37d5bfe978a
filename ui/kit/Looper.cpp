#include "ui/kit/Looper.h"

#include <algorithm>
#include <cassert>

#include "ui/kit/Activity.h"
#include "ui/kit/Application.h"
#include "ui/kit/Realization.h"

BLooper::BLooper(const char* name) : BLooper(name, Waking::kByQueue) {}

BLooper::BLooper(const char* name, Waking waking) : BHandler(name), waking_(waking) {}

BLooper::~BLooper() = default;

status_t BLooper::PostMessage(uint32 what) {
  BMessage message(what);
  return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message) {
  if (message == nullptr) return B_BAD_VALUE;
  Item item;
  item.message = *message;
  return Queue(std::move(item), false) ? B_OK : B_ERROR;
}

void BLooper::PostFirst(uint32 what) {
  Item item;
  item.message = BMessage(what);
  Queue(std::move(item), true);
}

// A message needs a looper that still handles messages; a job only one whose queue is
// still open, so that the application's last rites can still hand work over.
// Once the mutex is released the item may be handled at once, and handling it may delete
// the looper (a window told to quit): nothing of the looper is touched after that.
bool BLooper::Queue(Item item, bool first) {
  const bool wake_realization = waking_ == Waking::kByRealization;
  {
    std::lock_guard hold(queue_mutex_);
    if (closed_ || (!item.job && stopping_)) return false;
    if (first)
      queue_.push_front(std::move(item));
    else
      queue_.push_back(std::move(item));
    queue_cv_.notify_all();
  }
  if (wake_realization) kit::TheRealization().Wake();
  return true;
}

bool BLooper::TryTake(std::thread::id me) {
  if (owner_ != std::thread::id{} && owner_ != me) return false;
  owner_ = me;
  ++lock_depth_;
  return true;
}

bool BLooper::Lock() {
  const std::thread::id me = std::this_thread::get_id();
  std::unique_lock hold(lock_mutex_);
  if (TryTake(me)) return true;
  BApplication* app = be_app;
  if (app != nullptr && app != this && app->IsApplicationThread()) {
    hold.unlock();
    app->ServeUntil([this, me] {
      std::lock_guard inner(lock_mutex_);
      if (TryTake(me)) return true;
      app_waits_ = true;
      return false;
    });
    return true;
  }
  lock_cv_.wait(hold, [this, me] { return TryTake(me); });
  return true;
}

void BLooper::Unlock() {
  bool tell_app = false;
  {
    std::lock_guard hold(lock_mutex_);
    assert(owner_ == std::this_thread::get_id());
    if (--lock_depth_ > 0) return;
    owner_ = std::thread::id{};
    tell_app = app_waits_;
    app_waits_ = false;
  }
  lock_cv_.notify_one();
  if (tell_app && be_app != nullptr) be_app->Notify();
}

void BLooper::UnlockAll() {
  while (IsLocked()) Unlock();
}

bool BLooper::IsLocked() const {
  std::lock_guard hold(lock_mutex_);
  return owner_ == std::this_thread::get_id();
}

bool BLooper::IsIdle() const {
  std::lock_guard hold(queue_mutex_);
  return queue_.empty() && busy_ == 0;
}

bool BLooper::QuitRequested() { return true; }

void BLooper::DispatchMessage(BMessage* message) { MessageReceived(message); }

void BLooper::Handle(Item& item) {
  if (item.job) {
    item.job();
  } else {
    Lock();
    DispatchMessage(&item.message);
    Unlock();
  }
}

// Releases the queue's mutex while the item runs (it may queue more) and takes it again
// after; what the item held is gone before the looper counts as idle. Waiters are told.
void BLooper::HandleTaken(std::unique_lock<std::mutex>& hold, Item item) {
  ++busy_;
  hold.unlock();
  Handle(item);
  item = Item();
  hold.lock();
  --busy_;
  hold.unlock();
  if (kit::Activity* activity = kit::TheActivity()) activity->Note();
  hold.lock();
}

BLooper::Item BLooper::Take(std::deque<Item>::iterator at) {
  Item item = std::move(*at);
  queue_.erase(at);
  return item;
}

// One item at a time, so that an owner can still take back its jobs (Jobs::Forget) while
// earlier ones run; what arrives meanwhile waits for the next call.
bool BLooper::DispatchPending() {
  std::unique_lock hold(queue_mutex_);
  for (size_t left = queue_.size(); left > 0 && !queue_.empty() && !stopping_; --left)
    HandleTaken(hold, Take(queue_.begin()));
  return !stopping_;
}

void BLooper::WaitForMessages() {
  std::unique_lock hold(queue_mutex_);
  queue_cv_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
}

void BLooper::StopLooping() {
  {
    std::lock_guard hold(queue_mutex_);
    stopping_ = true;
  }
  queue_cv_.notify_all();
}

bool BLooper::IsStopping() const {
  std::lock_guard hold(queue_mutex_);
  return stopping_;
}

std::deque<BLooper::Item>::iterator BLooper::FirstAnyTime() {
  return std::find_if(queue_.begin(), queue_.end(),
                      [](const Item& item) { return item.when == kit::When::kAnyTime; });
}

// Starting to wait is noted too: a test may wait for the application thread to be waiting.
void BLooper::ServeUntil(const std::function<bool()>& done) {
  std::unique_lock hold(queue_mutex_);
  if (done()) return;
  hold.unlock();
  if (kit::Activity* activity = kit::TheActivity()) activity->Note();
  hold.lock();
  while (!done()) {
    if (auto found = FirstAnyTime(); found != queue_.end())
      HandleTaken(hold, Take(found));
    else
      queue_cv_.wait(hold);
  }
}

// Only those queued now: more that arrive meanwhile wait for the next call.
void BLooper::ServePending() {
  std::unique_lock hold(queue_mutex_);
  auto left = std::count_if(queue_.begin(), queue_.end(),
                            [](const Item& item) { return item.when == kit::When::kAnyTime; });
  for (; left > 0; --left) {
    auto found = FirstAnyTime();
    if (found == queue_.end()) break;
    HandleTaken(hold, Take(found));
  }
}

void BLooper::Notify() {
  { std::lock_guard hold(queue_mutex_); }
  queue_cv_.notify_all();
}

void BLooper::RunJobs() {
  std::unique_lock hold(queue_mutex_);
  while (!queue_.empty()) {
    Item item = Take(queue_.begin());
    if (item.job) HandleTaken(hold, std::move(item));
  }
}

void BLooper::CloseQueue() {
  std::deque<Item> dropped;
  {
    std::lock_guard hold(queue_mutex_);
    closed_ = true;
    stopping_ = true;
    dropped.swap(queue_);
  }
  queue_cv_.notify_all();
}
