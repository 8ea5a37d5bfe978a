#include "ui/kit/headless/Driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/kit/Activity.h"
#include "ui/kit/Jobs.h"

#include "ui/kit/headless/HeadlessRealization.h"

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

// What a driver action waits for: the window's thread has applied it, or it was dropped
// (its view left the window, its window was deleted) and nothing holds its token any more.
class Ack {
 public:
  void Applied() { Set(applied_); }
  void Released() { Set(released_); }
  bool Wait() {
    std::unique_lock hold(mutex_);
    cv_.wait_for(hold, kTimeout, [this] { return applied_ || released_; });
    return applied_;
  }

 private:
  void Set(bool& flag) {
    std::lock_guard hold(mutex_);
    flag = true;
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  bool applied_ = false;
  bool released_ = false;
};

struct AckToken {
  std::shared_ptr<Ack> ack;
  ~AckToken() {
    if (ack) ack->Released();
  }
};

// An Applied callback that tells `ack`; once it and all its copies are gone, so is the token.
input::Applied Tell(const std::shared_ptr<Ack>& ack) {
  auto token = std::make_shared<AckToken>();
  token->ack = ack;
  return [token] { token->ack->Applied(); };
}

// Carries the action out on the application thread while its loop runs, as real input
// would be, and waits until the window's thread has applied it; without a running loop
// the calling thread starts it. Windows are deleted on the application thread only, so a
// target that `alive` still finds there cannot vanish while the action is queued; a
// vanished one makes the action fail.
bool Act(std::function<void(input::Applied)> action,
         std::function<bool()> alive = [] { return true; }) {
  BApplication* app = be_app;
  if (app == nullptr) return false;
  auto ack = std::make_shared<Ack>();
  auto job = [action = std::move(action), alive = std::move(alive), applied = Tell(ack)] {
    if (alive()) action(applied);
  };
  if (app->IsApplicationThread() || !app->IsRunning() || !Jobs::Post(*app, job)) job();
  return ack->Wait();
}

// Waits until what is queued for the application thread so far (the realisation's
// updates among it) has been handled.
void Settle() {
  BApplication* app = be_app;
  if (app == nullptr || !app->IsRunning() || app->IsApplicationThread()) return;
  auto ack = std::make_shared<Ack>();
  if (Jobs::Post(*app, [applied = Tell(ack)] { applied(); }, When::kAnyTime)) ack->Wait();
}

}  // namespace

AppRun::AppRun(BApplication& app) : app_(app) {
  thread_ = std::thread([this] {
    app_.Run();
    {
      std::lock_guard lock(mutex_);
      exited_ = true;
      cv_.notify_all();
    }
    if (Activity* activity = TheActivity()) activity->Note();
  });
  WaitFor([this] { return app_.IsRunning() || Exited(); });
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
  return Act([&button](input::Applied applied) { input::Press(button, applied); },
             [&button] { return Alive(&button); });
}

bool SetText(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)](input::Applied applied) {
    input::Edit(control, typed, applied);
  }, [&control] { return Alive(&control); });
}

bool Type(BTextControl& control, std::string_view text) {
  return Act([&control, typed = std::string(text)](input::Applied applied) {
    input::Type(control, typed, applied);
  }, [&control] { return Alive(&control); });
}

bool Drop(BTextControl& control, std::string_view payload) {
  return Act([&control, sent = std::string(payload)](input::Applied applied) {
    input::Drop(control, sent, applied);
  }, [&control] { return Alive(&control); });
}

bool ChooseFile(BTextControl& control, std::string_view path) {
  return Act([&control, chosen = std::string(path)](input::Applied applied) {
    input::FileChosen(control, chosen, applied);
  }, [&control] { return Alive(&control); });
}

bool ChooseNewFile(BTextControl& control, std::string_view path) {
  return Act([&control, chosen = std::string(path)](input::Applied applied) {
    input::NewFileChosen(control, chosen, applied);
  }, [&control] { return Alive(&control); });
}

bool AskNewFile(BTextControl& control) {
  return Act([&control](input::Applied applied) { input::NewFileAsked(control, applied); },
             [&control] { return Alive(&control); });
}

bool TakeSuggestion(BTextControl& control) {
  return Act([&control](input::Applied applied) { input::SuggestionTaken(control, applied); },
             [&control] { return Alive(&control); });
}

bool Choose(BMenuField& field, std::string_view label) {
  BMenuItem* item = field.Menu() != nullptr ? field.Menu()->FindItem(std::string(label).c_str())
                                            : nullptr;
  if (item == nullptr) return false;
  return Act([item](input::Applied applied) { input::Choose(*item, applied); },
             [&field] { return Alive(&field); });
}

bool Toggle(BCheckBox& box) {
  return Act([&box](input::Applied applied) { input::Toggle(box, applied); },
             [&box] { return Alive(&box); });
}

bool SelectTab(BTabView& tabs, int32 index) {
  return Act([&tabs, index](input::Applied applied) { input::SelectTab(tabs, index, applied); },
             [&tabs] { return Alive(&tabs); });
}

bool PressKey(BWindow& window, input::Key key) {
  return Act([&window, key](input::Applied applied) { input::KeyPressed(window, key, applied); },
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
  return Act([&window](input::Applied applied) { input::CloseRequested(window, applied); },
             [&window] { return Alive(&window); });
}

bool Activate(BWindow& window) {
  return Act([&window](input::Applied applied) { input::Activated(window, applied); },
             [&window] { return Alive(&window); });
}

bool RequestAbout() {
  return Act([](input::Applied applied) {
    input::AboutRequested();
    applied();
  });
}

std::optional<AlertInfo> PendingAlert(Timeout timeout) { return Screen().WaitForAlert(timeout); }

bool AnswerAlert(int32 index) { return Screen().Answer(index); }

bool WaitIdle(const BWindow& window, Timeout timeout) {
  return WaitFor([&window] { return window.IsIdle(); }, timeout);
}

// Whatever makes a condition true in a test happens in a looper's turn or in the headless
// realisation, and both note it: the condition is asked again then, never on a timer.
bool WaitFor(const std::function<bool()>& condition, Timeout timeout) {
  if (Activity* activity = TheActivity()) return activity->WaitFor(condition, timeout);
  return condition();
}

void Notice() {
  if (Activity* activity = TheActivity()) activity->Note();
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

uint64 ChangeCount() {
  Settle();
  return Screen().ChangeCount();
}

const BView* LastChanged() {
  Settle();
  return Screen().LastChanged();
}

std::optional<ViewState> ShownAfterChange(const BView& view) { return Screen().LastState(&view); }

}  // namespace kit::driver
