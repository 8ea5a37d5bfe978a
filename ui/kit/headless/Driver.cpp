#include "Driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <AppThread.h>

#include "HeadlessRealization.h"

namespace kit::driver {
namespace {

headless::HeadlessRealization& Screen() { return headless::HeadlessRealization::Instance(); }

// Carries the action out on the application thread while its loop runs, as real input
// would be, and waits until it is done; otherwise does it on the calling thread.
bool Act(std::function<void()> action) {
  if (AppThread::IsCurrent()) {
    action();
    return true;
  }
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  auto job = [action, done] {
    action();
    std::lock_guard lock(done->mutex);
    done->done = true;
    done->cv.notify_all();
  };
  if (!AppThread::PostWhileLooping(job)) {
    action();
    return true;
  }
  std::unique_lock lock(done->mutex);
  return done->cv.wait_for(lock, kTimeout, [&] { return done->done; });
}

}  // namespace

AppRun::AppRun(BApplication& app) : app_(app) {
  thread_ = std::thread([this] {
    app_.Run();
    std::lock_guard lock(mutex_);
    exited_ = true;
    cv_.notify_all();
  });
  WaitFor([this] { return AppThread::IsLooping() || Exited(); });
}

AppRun::~AppRun() {
  if (!WaitForExit(Timeout{0})) {
    app_.PostMessage(B_QUIT_REQUESTED);
    if (!WaitForExit()) {
      std::fprintf(stderr, "the application's loop did not end; giving up\n");
      std::abort();
    }
  }
  thread_.join();
}

bool AppRun::WaitForExit(Timeout timeout) {
  std::unique_lock lock(mutex_);
  return cv_.wait_for(lock, timeout, [this] { return exited_; });
}

bool AppRun::Exited() {
  std::lock_guard lock(mutex_);
  return exited_;
}

bool Click(BButton& button) {
  return Act([&button] { input::Press(button); });
}

bool SetText(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)] { input::Edit(control, typed); });
}

bool Type(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)] {
    input::Edit(control, std::string(control.Text()) + typed);
  });
}

bool Choose(BMenuField& field, std::string_view label) {
  BMenuItem* item = field.Menu() != nullptr ? field.Menu()->FindItem(std::string(label).c_str())
                                            : nullptr;
  if (item == nullptr) return false;
  return Act([item] { input::Choose(*item); });
}

bool Toggle(BCheckBox& box) {
  return Act([&box] { input::Toggle(box); });
}

bool SelectTab(BTabView& tabs, int32 index) {
  return Act([&tabs, index] { input::SelectTab(tabs, index); });
}

bool PressKey(BWindow& window, input::Key key) {
  return Act([&window, key] { input::KeyPressed(window, key); });
}

bool Close(BWindow& window) {
  return Act([&window] { input::CloseRequested(window); });
}

bool RequestAbout() {
  return Act([] { input::AboutRequested(); });
}

std::optional<AlertInfo> PendingAlert(Timeout timeout) { return Screen().WaitForAlert(timeout); }

bool AnswerAlert(int32 index) { return Screen().Answer(index); }

bool WaitIdle(const BWindow& window, Timeout timeout) {
  return WaitFor([&window] { return window.IsIdle(); }, timeout);
}

bool WaitFor(const std::function<bool()>& condition, Timeout timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

BView* FindView(BView& root, std::string_view name) {
  if (name == root.Name()) return &root;
  for (int32 i = 0; i < root.CountChildren(); ++i)
    if (BView* found = FindView(*root.ChildAt(i), name)) return found;
  return nullptr;
}

BView* FindView(BWindow& window, std::string_view name) {
  for (int32 i = 0; i < window.CountChildren(); ++i)
    if (BView* found = FindView(*window.ChildAt(i), name)) return found;
  return nullptr;
}

bool IsShown(const BWindow& window) { return Screen().IsShown(window); }

int32 ShownWindows() { return Screen().ShownCount(); }

int32 ClosedWindows() { return Screen().ClosedCount(); }

uint64 ChangeCount() { return Screen().ChangeCount(); }

const BView* LastChanged() { return Screen().LastChanged(); }

}  // namespace kit::driver
