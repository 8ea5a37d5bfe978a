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

bool Holds(const BView& root, const BView* view) {
  if (&root == view) return true;
  for (int32 i = 0; i < root.CountChildren(); ++i)
    if (Holds(*root.ChildAt(i), view)) return true;
  return false;
}

// Whether the window still exists; only compares addresses, so it is safe on a deleted one.
bool Alive(const BWindow* window) {
  for (int32 i = 0; be_app != nullptr && i < be_app->CountWindows(); ++i)
    if (be_app->WindowAt(i) == window) return true;
  return false;
}

bool Alive(const BView* view) {
  for (int32 i = 0; be_app != nullptr && i < be_app->CountWindows(); ++i) {
    BWindow* window = be_app->WindowAt(i);
    for (int32 j = 0; j < window->CountChildren(); ++j)
      if (Holds(*window->ChildAt(j), view)) return true;
  }
  return false;
}

// Carries the action out on the application thread while its loop runs, as real input
// would be, and waits until it is done; otherwise does it on the calling thread. Windows
// are deleted on the application thread only, so a target that `alive` still finds there
// cannot vanish during the action; a vanished one makes the action fail.
bool Act(std::function<void()> action, std::function<bool()> alive = [] { return true; }) {
  if (AppThread::IsCurrent()) {
    action();
    return true;
  }
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool acted = false;
  };
  auto done = std::make_shared<Done>();
  auto job = [action, alive, done] {
    bool acted = alive();
    if (acted) action();
    std::lock_guard lock(done->mutex);
    done->done = true;
    done->acted = acted;
    done->cv.notify_all();
  };
  if (!AppThread::PostWhileLooping(job)) {
    action();
    return true;
  }
  std::unique_lock lock(done->mutex);
  return done->cv.wait_for(lock, kTimeout, [&] { return done->done; }) && done->acted;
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
  return Act([&button] { input::Press(button); }, [&button] { return Alive(&button); });
}

bool SetText(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)] { input::Edit(control, typed); },
             [&control] { return Alive(&control); });
}

bool Type(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)] {
    input::Edit(control, std::string(control.Text()) + typed);
  }, [&control] { return Alive(&control); });
}

bool Drop(BTextControl& control, std::string_view payload) {
  return Act([&control, sent = std::string(payload)] { input::Drop(control, sent); },
             [&control] { return Alive(&control); });
}

bool ChooseFile(BTextControl& control, std::string_view path) {
  return Act([&control, chosen = std::string(path)] { input::FileChosen(control, chosen); },
             [&control] { return Alive(&control); });
}

bool Choose(BMenuField& field, std::string_view label) {
  BMenuItem* item = field.Menu() != nullptr ? field.Menu()->FindItem(std::string(label).c_str())
                                            : nullptr;
  if (item == nullptr) return false;
  return Act([item] { input::Choose(*item); }, [&field] { return Alive(&field); });
}

bool Toggle(BCheckBox& box) {
  return Act([&box] { input::Toggle(box); }, [&box] { return Alive(&box); });
}

bool SelectTab(BTabView& tabs, int32 index) {
  return Act([&tabs, index] { input::SelectTab(tabs, index); }, [&tabs] { return Alive(&tabs); });
}

bool PressKey(BWindow& window, input::Key key) {
  return Act([&window, key] { input::KeyPressed(window, key); },
             [&window] { return Alive(&window); });
}

// The real windows let a close request through an alert's modal loop, so it is posted at
// once while the application thread is inside one, where it would not take the action.
bool Close(BWindow& window) {
  if (Screen().WaitForAlert(Timeout{0})) {
    if (!Alive(&window)) return false;
    input::CloseRequested(window);
    return true;
  }
  return Act([&window] { input::CloseRequested(window); }, [&window] { return Alive(&window); });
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
