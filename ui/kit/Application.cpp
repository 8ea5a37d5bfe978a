#include "Application.h"

#include <algorithm>

#include "AppThread.h"
#include "Realization.h"
#include "Window.h"

BApplication* be_app = nullptr;

BApplication::BApplication(const char* signature)
    : BLooper("application"), signature_(signature != nullptr ? signature : "") {
  be_app = this;
  kit::AppThread::Attach();
  // Chosen before anything the application's constructor does can print or show a window.
  kit::TheRealization();
}

// The thread that ends the application takes over its windows' last rites.
BApplication::~BApplication() {
  kit::AppThread::MakeCurrent();
  for (BWindow* window : Windows()) window->Destroy();
  kit::AppThread::Detach();
  be_app = nullptr;
}

const char* BApplication::Signature() const { return signature_.c_str(); }

int32 BApplication::Run() {
  kit::AppThread::MakeCurrent();
  kit::AppThread::SetLooping(true);
  PostFirst(B_READY_TO_RUN);
  kit::TheRealization().Run(&BApplication::Pump, this);
  kit::AppThread::SetLooping(false);
  return B_OK;
}

bool BApplication::Pump(void* application) {
  return static_cast<BApplication*>(application)->PumpOnce();
}

// A pump nested inside another (an alert's modal wait) only shows alerts: messages and
// jobs wait for the outer one, so no hook runs inside another hook, nor inside an alert
// that a window thread, holding its lock, is waiting on.
bool BApplication::PumpOnce() {
  if (pump_depth_ > 0) {
    kit::AppThread::ServeAlerts();
    return !IsStopping();
  }
  ++pump_depth_;
  kit::AppThread::ServeAlerts();
  bool more = DispatchPending();
  kit::AppThread::RunJobs();
  --pump_depth_;
  // Work that arrived while a nested wait swallowed the doorbell must not be stranded.
  if (more && (!IsIdle() || kit::AppThread::HasWork())) kit::TheRealization().Wake();
  return more;
}

void BApplication::MessageQueued() { kit::TheRealization().Wake(); }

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
