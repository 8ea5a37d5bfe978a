#include <gtest/gtest.h>

#include <AppDefs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

// A latch a handler can block on, with a timeout so a fault cannot hang the test.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, kd::kTimeout, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

TEST(WindowMessages, AreHandledInOrderOnTheWindowsOwnThread) {
  TestApp app;
  auto* window = new TestWindow();
  window->Show();
  kd::AppRun run(app);
  constexpr uint32 kCount = 200;
  for (uint32 code = 1; code <= kCount; ++code) window->PostMessage(code);
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == kCount; }));

  std::vector<kit_test::Seen> seen = window->messages.All();
  for (uint32 i = 0; i < kCount; ++i) EXPECT_EQ(seen[i].what, i + 1);
  for (const auto& one : seen) {
    EXPECT_EQ(one.thread, seen.front().thread);
    EXPECT_NE(one.thread, std::this_thread::get_id());
  }
}

TEST(WindowMessages, MessagesPostedBeforeShowWaitForIt) {
  TestApp app;
  auto* window = new TestWindow();
  window->PostMessage('earl');
  EXPECT_FALSE(window->IsIdle());
  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(window->messages.Count(), 1u);
}

TEST(WindowMessages, PostingNeverWaitsForABusyWindow) {
  TestApp app;
  Gate gate;
  auto* window = new TestWindow();
  window->on_message = [&](BMessage* message) {
    if (message->what == 'blck') gate.Wait();
  };
  window->Show();
  kd::AppRun run(app);
  window->PostMessage('blck');
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 1; }));

  // The window thread is stuck in its handler, holding the window's lock.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(window->PostMessage('more'), B_OK);
  EXPECT_FALSE(window->IsIdle());
  gate.Open();
  EXPECT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(window->messages.Count(), 51u);
}

// A window that quits while messages and input still wait in its queue: none of them is
// handled, the input's completion is dropped unrun (so a driver waiting for it returns at
// once), and the window is deleted and taken off the screen.
TEST(WindowMessages, AWindowDeletedWithItsQueueFullDropsWhatWaits) {
  TestApp app;
  Gate gate;
  std::atomic<int> handled{0};
  auto* window = new TestWindow();
  auto* field = new BTextControl(BRect(0, 0, 100, 20), "field", "Field", "kept", nullptr);
  window->AddChild(field);
  window->on_message = [&](BMessage* message) {
    ++handled;
    kd::Notice();  // the handler goes on to block, so the looper's own note comes late
    if (message->what != 'blck') return;
    gate.Wait();
    window->Quit();
  };
  window->Show();
  const int32 closed_before = kd::ClosedWindows();
  kd::AppRun run(app);
  window->PostMessage('blck');
  ASSERT_TRUE(kd::WaitFor([&] { return handled == 1; }));

  for (int i = 0; i < 50; ++i) window->PostMessage('more');
  struct Probe {
    explicit Probe(std::atomic<int>& count) : dropped(count) {}
    ~Probe() { ++dropped; }
    std::atomic<int>& dropped;
  };
  std::atomic<int> dropped{0};
  std::atomic<bool> applied{false};
  auto probe = std::make_shared<Probe>(dropped);
  kit::input::Edit(*field, "typed", [probe, &applied] { applied = true; });
  probe.reset();
  EXPECT_EQ(dropped, 0);  // it waits in the queue
  gate.Open();

  ASSERT_TRUE(kd::WaitFor([&] { return app.CountWindows() == 0; }));
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(applied);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(kd::ClosedWindows(), closed_before + 1);
}

TEST(LooperLock, NestsForItsHolderAndExcludesOthers) {
  TestApp app;
  TestWindow window;
  ASSERT_TRUE(window.Lock());
  ASSERT_TRUE(window.Lock());
  EXPECT_TRUE(window.IsLocked());

  std::atomic<bool> other_sees_it_locked{true};
  std::atomic<bool> other_got_it{false};
  std::thread other([&] {
    other_sees_it_locked = window.IsLocked();
    window.Lock();
    other_got_it = true;
    window.Unlock();
  });
  window.Unlock();
  EXPECT_TRUE(window.IsLocked());  // one level still held
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(other_got_it);
  window.Unlock();
  EXPECT_FALSE(window.IsLocked());
  other.join();
  EXPECT_TRUE(other_got_it);
  EXPECT_FALSE(other_sees_it_locked);
}

TEST(LooperLock, IsHeldWhileAHandlerRunsAndNestsThere) {
  TestApp app;
  std::atomic<int> checks{0};
  auto* window = new TestWindow();
  window->on_message = [&](BMessage*) {
    if (!window->IsLocked()) return;
    window->Lock();  // the way the writer locks the window it already runs in
    if (window->IsLocked()) ++checks;
    window->Unlock();
    if (window->IsLocked()) ++checks;
  };
  window->Show();
  kd::AppRun run(app);
  window->PostMessage('lock');
  ASSERT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(window->IsLocked());
}

}  // namespace
