#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <Alert.h>
#include <AppDefs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

// The editor's window answers a close request by asking the application to quit too.
// `times_asked`, when given, counts the requests it answered and outlives the window.
class QuittingWindow : public TestWindow {
 public:
  explicit QuittingWindow(std::atomic<int>* times_asked = nullptr) : times_asked_(times_asked) {}
  bool QuitRequested() override {
    if (times_asked_ != nullptr) ++*times_asked_;
    be_app->PostMessage(B_QUIT_REQUESTED);
    return TestWindow::QuitRequested();
  }

 private:
  std::atomic<int>* times_asked_;
};

TEST(ApplicationRun, DeliversReadyToRunBeforeAnythingPostedEarlier) {
  TestApp app;
  app.PostMessage('erly');
  kd::AppRun run(app);
  ASSERT_TRUE(kd::WaitFor([&] { return app.hooks.Count() == 2; }));
  std::vector<kit_test::Seen> seen = app.hooks.All();
  EXPECT_EQ(seen[0].what, B_READY_TO_RUN);
  EXPECT_EQ(seen[1].what, uint32{'erly'});
}

TEST(ApplicationRun, ClosingTheWindowEndsRunAndDeletesTheWindow) {
  TestApp app;
  auto* window = new QuittingWindow();
  window->Show();
  int32 closed_before = kd::ClosedWindows();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::Close(*window));
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(app.CountWindows(), 0);
  EXPECT_EQ(kd::ClosedWindows(), closed_before + 1);
}

// The application's quit request can arrive while the window is still answering its own
// close request; the window must then not be asked a second time.
TEST(ApplicationRun, AWindowAnsweringItsCloseRequestIsNotAskedAgain) {
  struct SlowWindow : QuittingWindow {
    explicit SlowWindow(std::atomic<int>& asked) : times_asked(asked) {}
    bool QuitRequested() override {
      ++times_asked;
      bool agrees = QuittingWindow::QuitRequested();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the app waits for the lock
      return agrees;
    }
    std::atomic<int>& times_asked;  // outlives the window, which is deleted when it quits
  };
  std::atomic<int> times_asked{0};
  TestApp app;
  auto* window = new SlowWindow(times_asked);
  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::Close(*window));
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(times_asked.load(), 1);
}

TEST(ApplicationRun, SeveralQuitRequestsEndOneRun) {
  TestApp app;
  auto* window = new QuittingWindow();
  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::Close(*window));
  for (int i = 0; i < 5; ++i) app.PostMessage(B_QUIT_REQUESTED);
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(app.PostMessage(B_QUIT_REQUESTED), B_ERROR);  // dropped once the loop ended
  EXPECT_EQ(app.CountWindows(), 0);
}

TEST(ApplicationRun, AWindowThatRefusesKeepsTheApplicationRunning) {
  TestApp app;
  auto* window = new TestWindow();
  window->agrees = false;
  window->Show();
  kd::AppRun run(app);

  app.PostMessage(B_QUIT_REQUESTED);
  ASSERT_TRUE(kd::WaitFor([&] { return window->asked == 1 && app.IsIdle(); }));
  EXPECT_FALSE(run.Exited());
  kd::Close(*window);  // the close box is refused too
  ASSERT_TRUE(kd::WaitFor([&] { return window->asked == 2; }));
  ASSERT_TRUE(kd::WaitIdle(*window));
  EXPECT_TRUE(kd::IsShown(*window));
  EXPECT_EQ(app.CountWindows(), 1);

  window->agrees = true;
  app.PostMessage(B_QUIT_REQUESTED);
  EXPECT_TRUE(run.WaitForExit());
  EXPECT_EQ(app.CountWindows(), 0);
}

TEST(ApplicationRun, AWindowThatQuitsAloneLeavesTheOthers) {
  TestApp app;
  auto* leaving = new TestWindow("leaving");
  auto* staying = new TestWindow("staying");
  leaving->Show();
  staying->Show();
  kd::AppRun run(app);
  kd::Close(*leaving);
  ASSERT_TRUE(kd::WaitFor([&] { return app.CountWindows() == 1; }));
  EXPECT_EQ(app.WindowAt(0), staying);
  EXPECT_FALSE(run.Exited());
  staying->PostMessage('stil');
  EXPECT_TRUE(kd::WaitFor([&] { return staying->messages.Count() == 1; }));
}

// A close request is never lost: one made while an alert is up (shown for the window's own
// thread or for the application's) is carried out once the alert is answered, and one made
// before the application's loop runs is carried out once it runs.
TEST(CloseRequest, WhileAnAlertIsShownItIsCarriedOutOnceTheAlertIsAnswered) {
  constexpr uint32 kRefuse = 'rfus';
  for (bool from_window : {true, false}) {
    SCOPED_TRACE(from_window ? "the window's alert" : "the application's alert");
    TestApp app;
    app.on_about = [] { (new BAlert("", "About", "I agree"))->Go(); };
    std::atomic<int> asked{0};
    auto* window = new QuittingWindow(&asked);
    window->on_message = [](BMessage* message) {
      if (message->what == kRefuse) (new BAlert("", "Cannot save", "OK"))->Go();
    };
    window->Show();
    kd::AppRun run(app);
    if (from_window)
      window->PostMessage(kRefuse);
    else
      ASSERT_TRUE(kd::RequestAbout());
    ASSERT_TRUE(kd::PendingAlert());
    ASSERT_TRUE(kd::Close(*window));
    EXPECT_FALSE(run.WaitForExit(kd::Timeout{50}));  // the alert still waits for its answer
    ASSERT_TRUE(kd::AnswerAlert(0));
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(asked, 1);
  }
}

TEST(CloseRequest, BeforeTheLoopRunsItIsCarriedOutOnceItRuns) {
  TestApp app;
  auto* window = new QuittingWindow();
  window->Show();
  ASSERT_TRUE(kd::Close(*window));
  kd::AppRun run(app);
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(app.CountWindows(), 0);
}

TEST(ApplicationRun, AboutRequestReachesItsHookOnTheApplicationThread) {
  TestApp app;
  auto* window = new TestWindow();
  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::PressKey(*window, kit::input::Key::F1));
  ASSERT_TRUE(kd::WaitFor([&] { return app.hooks.Count() == 2; }));
  kit_test::Seen about = app.hooks.All()[1];
  EXPECT_EQ(about.what, B_ABOUT_REQUESTED);
  EXPECT_EQ(about.thread, app.hooks.All()[0].thread);  // where ReadyToRun ran
  EXPECT_NE(about.thread, std::this_thread::get_id());
  EXPECT_EQ(window->messages.Count(), 0u);
}

TEST(ApplicationEnd, DestroyingTheApplicationClosesItsRemainingWindows) {
  std::atomic<int> destroyed{0};
  int32 closed_before = kd::ClosedWindows();
  {
    TestApp app;
    for (const char* title : {"one", "two"}) {
      auto* window = new TestWindow(title);
      window->AddChild(new kit_test::CountingView("panel", destroyed));
      window->Show();
      window->PostMessage('pend');
    }
    new TestWindow("never shown");
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(kd::ClosedWindows(), closed_before + 2);
  EXPECT_EQ(be_app, nullptr);
}

}  // namespace
