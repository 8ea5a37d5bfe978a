#include "ui/kit/Application.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "ui/kit/Realization.h"
#include "ui/kit/Window.h"

BApplication* be_app = nullptr;

namespace {

// An alert handed over by a window thread, and the answer it waits for.
class AlertAnswer {
 public:
  void Give(int32 index) {
    std::lock_guard hold(mutex_);
    if (given_) return;
    answer_ = index;
    given_ = true;
    cv_.notify_all();
  }
  int32 Wait() {
    std::unique_lock hold(mutex_);
    cv_.wait(hold, [this] { return given_; });
    return answer_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool given_ = false;
  int32 answer_ = -1;
};

// Held by the job alone: a request dropped unanswered (the application ended first)
// answers -1, so that its thread never waits forever.
struct AlertPromise {
  std::shared_ptr<AlertAnswer> answer;
  ~AlertPromise() {
    if (answer) answer->Give(-1);
  }
};

}  // namespace

BApplication::BApplication(const char* signature)
    : BLooper("application", Waking::kByRealization),
      signature_(signature != nullptr ? signature : ""),
      thread_(std::this_thread::get_id()) {
  be_app = this;
  // Chosen before anything the application's constructor does can print or show a window.
  kit::TheRealization();
}

// The thread that ends the application takes over its windows' last rites; what is still
// queued is dropped after them.
BApplication::~BApplication() {
  thread_ = std::this_thread::get_id();
  for (BWindow* window : Windows()) window->Destroy();
  CloseQueue();
  be_app = nullptr;
}

const char* BApplication::Signature() const { return signature_.c_str(); }

// Jobs queued while the loop came to its end (a window's deletion) are still done.
int32 BApplication::Run() {
  thread_ = std::this_thread::get_id();
  PostFirst(B_READY_TO_RUN);
  running_ = true;
  activity_.Note();
  kit::TheRealization().Run(&BApplication::Pump, this);
  RunJobs();
  running_ = false;
  activity_.Note();
  return B_OK;
}

bool BApplication::IsRunning() const { return running_; }

bool BApplication::IsApplicationThread() const {
  return thread_.load() == std::this_thread::get_id();
}

bool BApplication::Pump(void* application) {
  return static_cast<BApplication*>(application)->PumpOnce();
}

// A pump nested inside another (an alert's modal wait) only runs the jobs that may run at
// any time (alerts, the realisation's updates): messages and other jobs wait for the
// outer one, so no hook runs inside another hook, nor inside an alert that a window
// thread, holding its lock, is waiting on.
bool BApplication::PumpOnce() {
  if (pump_depth_ > 0) {
    ServePending();
    return !IsStopping();
  }
  ++pump_depth_;
  bool more = DispatchPending();
  --pump_depth_;
  // Work that arrived while a nested wait swallowed the doorbell must not be stranded.
  if (more && !IsIdle()) kit::TheRealization().Wake();
  return more;
}

int32 BApplication::ShowAlert(BAlert& alert) {
  if (IsApplicationThread()) return kit::TheRealization().Go(alert);
  auto answer = std::make_shared<AlertAnswer>();
  auto promise = std::make_shared<AlertPromise>();
  promise->answer = answer;
  const bool handed_over = kit::Jobs::Post(
      *this, [&alert, promise] { promise->answer->Give(kit::TheRealization().Go(alert)); },
      kit::When::kAnyTime);
  promise.reset();
  return handed_over ? answer->Wait() : -1;
}

void BApplication::ReadyToRun() {}

void BApplication::AboutRequested() {}

bool BApplication::QuitRequested() {
  bool all_agreed = true;
  for (BWindow* window : Windows()) {
    if (!HasWindow(window)) continue;
    window->Lock();
    // A window that agreed to its own close request (perhaps while we waited for its
    // lock) only needs deleting; asking it again would run its hook twice.
    if (window->life_ >= BWindow::Life::kQuitting) {
      window->Destroy();
      continue;
    }
    bool agrees = window->QuitRequested();
    if (!HasWindow(window)) continue;  // the hook had the window quit already
    window->Unlock();
    if (agrees)
      window->Quit();
    else
      all_agreed = false;
  }
  return all_agreed;
}

void BApplication::DispatchMessage(BMessage* message) {
  switch (message->what) {
    case B_READY_TO_RUN:
      ReadyToRun();
      break;
    case B_ABOUT_REQUESTED:
      AboutRequested();
      break;
    case B_QUIT_REQUESTED:
      if (QuitRequested()) StopLooping();
      break;
    default:
      MessageReceived(message);
  }
}

int32 BApplication::CountWindows() const {
  std::lock_guard lock(windows_mutex_);
  return static_cast<int32>(windows_.size());
}

BWindow* BApplication::WindowAt(int32 index) const {
  std::lock_guard lock(windows_mutex_);
  if (index < 0 || index >= static_cast<int32>(windows_.size())) return nullptr;
  return windows_[static_cast<size_t>(index)];
}

void BApplication::AddWindow(BWindow* window) {
  std::lock_guard lock(windows_mutex_);
  windows_.push_back(window);
}

void BApplication::RemoveWindow(BWindow* window) {
  std::lock_guard lock(windows_mutex_);
  std::erase(windows_, window);
}

bool BApplication::HasWindow(const BWindow* window) const {
  std::lock_guard lock(windows_mutex_);
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

std::vector<BWindow*> BApplication::Windows() const {
  std::lock_guard lock(windows_mutex_);
  return windows_;
}

namespace kit {

Activity* TheActivity() { return be_app != nullptr ? &be_app->activity_ : nullptr; }

}  // namespace kit
