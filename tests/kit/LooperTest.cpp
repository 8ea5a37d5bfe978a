#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Driver.h"

namespace {

class RecordingWindow : public BWindow {
 public:
  RecordingWindow() : BWindow(BRect(0, 0, 100, 100), "w", B_TITLED_WINDOW, 0) {}
  void MessageReceived(BMessage* message) override {
    thread = std::this_thread::get_id();
    last = message->what;
  }
  std::atomic<std::thread::id> thread{};
  std::atomic<uint32> last{0};
};

TEST(Smoke, CloseEndsRun) {
  BApplication app("application/x-test");
  auto* window = new RecordingWindow();
  window->Show();
  kit::driver::AppRun run(app);
  window->PostMessage('abcd');
  ASSERT_TRUE(kit::driver::WaitFor([&] { return window->last == 'abcd'; }));
  EXPECT_NE(window->thread.load(), std::this_thread::get_id());
  app.PostMessage(B_QUIT_REQUESTED);
  EXPECT_TRUE(run.WaitForExit());
  EXPECT_EQ(app.CountWindows(), 0);
}

}  // namespace
