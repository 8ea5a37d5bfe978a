#include <gtest/gtest.h>

#include <Alert.h>
#include <AppDefs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

constexpr uint32 kAsk = 'ask ';

BAlert* ThreeButtonAlert(const char* text = "Keep it?") {
  return new BAlert("Question", text, "No", "Maybe", "Yes", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
}

bool NewestAlertSays(const char* text) {
  std::optional<kit::driver::AlertInfo> alert = kit::driver::PendingAlert(kit::driver::Timeout{0});
  return alert && alert->text == text;
}

TEST(AlertGo, OnTheApplicationThreadReturnsThePressedIndex) {
  TestApp app;
  std::atomic<int32> pressed{-1};
  app.on_about = [&] {
    auto* alert = new BAlert("", "About this", "I agree", nullptr, nullptr, B_WIDTH_AS_USUAL,
                             B_INFO_ALERT);
    pressed = alert->Go();
  };
  kd::AppRun run(app);
  ASSERT_TRUE(kd::RequestAbout());

  std::optional<kd::AlertInfo> alert = kd::PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->text, "About this");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"I agree"});
  EXPECT_EQ(alert->type, B_INFO_ALERT);
  EXPECT_FALSE(kd::AnswerAlert(1));  // there is no second button
  ASSERT_TRUE(kd::AnswerAlert(0));
  EXPECT_TRUE(kd::WaitFor([&] { return pressed == 0; }));
  EXPECT_FALSE(kd::PendingAlert(kd::Timeout{0}));
}

// Escape presses the only button of a one-button alert, and of several only the one it
// was given; the realisations answer Escape with that button.
TEST(AlertShortcut, EscapeNamesTheButtonItPresses) {
  BAlert one("", "Saved.", "OK");
  EXPECT_EQ(one.EscapeButton(), 0);
  BAlert three("", "Keep it?", "No", "Maybe", "Yes");
  EXPECT_EQ(three.EscapeButton(), -1);
  three.SetShortcut(5, B_ESCAPE);  // no such button
  EXPECT_EQ(three.EscapeButton(), -1);
  three.SetShortcut(1, 'x');  // not a key alerts know
  EXPECT_EQ(three.EscapeButton(), -1);
  three.SetShortcut(1, B_ESCAPE);
  EXPECT_EQ(three.EscapeButton(), 1);
}

TEST(AlertGo, FromAWindowThreadIsShownByTheApplicationThread) {
  TestApp app;
  std::atomic<int32> pressed{-1};
  auto* window = new TestWindow();
  window->on_message = [&](BMessage* message) {
    if (message->what == kAsk) pressed = ThreeButtonAlert()->Go();
  };
  window->Show();
  kd::AppRun run(app);
  window->PostMessage(kAsk);

  std::optional<kd::AlertInfo> alert = kd::PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"No", "Maybe", "Yes"}));
  EXPECT_EQ(alert->type, B_WARNING_ALERT);
  EXPECT_FALSE(window->IsIdle());  // the window thread waits for the answer
  ASSERT_TRUE(kd::AnswerAlert(2));
  ASSERT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(pressed, 2);
}

// The window thread shows an alert while holding its lock, just as the application thread
// starts asking the windows whether they may quit, which needs that lock.
TEST(AlertGo, AWindowAlertDuringTheQuitRequestDoesNotDeadlock) {
  TestApp app;
  std::atomic<bool> quit_started{false};
  std::atomic<int32> pressed{-1};
  app.before_quit = [&] {
    quit_started = true;
    kd::Notice();  // the quit request goes on to wait for the window's lock
  };
  auto* window = new TestWindow();
  window->on_message = [&](BMessage* message) {
    if (message->what != kAsk) return;
    kd::WaitFor([&] { return quit_started.load(); });
    pressed = ThreeButtonAlert()->Go();
  };
  window->Show();
  kd::AppRun run(app);
  window->PostMessage(kAsk);
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 1; }));
  app.PostMessage(B_QUIT_REQUESTED);

  ASSERT_TRUE(kd::PendingAlert());
  ASSERT_TRUE(kd::AnswerAlert(1));
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(pressed, 1);
}

// The other order: the alert is open first, and the quit request arrives meanwhile. It
// waits until the alert is answered instead of running inside the alert's modal wait.
TEST(AlertGo, AQuitRequestDuringAWindowAlertWaitsForTheAnswer) {
  TestApp app;
  std::atomic<int32> pressed{-1};
  auto* window = new TestWindow();
  window->on_message = [&](BMessage*) { pressed = ThreeButtonAlert()->Go(); };
  window->Show();
  kd::AppRun run(app);
  window->PostMessage(kAsk);
  ASSERT_TRUE(kd::PendingAlert());
  app.PostMessage(B_QUIT_REQUESTED);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(app.IsIdle());  // the request is still queued
  EXPECT_EQ(window->asked, 0);

  ASSERT_TRUE(kd::AnswerAlert(0));
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(pressed, 0);
}

TEST(AlertGo, AlertsFromTwoThreadsAreAnsweredNewestFirst) {
  TestApp app;
  std::atomic<int32> about_pressed{-1};
  std::atomic<int32> window_pressed{-1};
  app.on_about = [&] { about_pressed = ThreeButtonAlert("about")->Go(); };
  auto* window = new TestWindow();
  window->on_message = [&](BMessage*) { window_pressed = ThreeButtonAlert("window")->Go(); };
  window->Show();
  kd::AppRun run(app);

  kd::RequestAbout();
  ASSERT_TRUE(kd::WaitFor([] { return NewestAlertSays("about"); }));
  window->PostMessage(kAsk);  // shown while the first alert is still open
  ASSERT_TRUE(kd::WaitFor([] { return NewestAlertSays("window"); }));
  ASSERT_TRUE(kd::AnswerAlert(2));
  ASSERT_TRUE(kd::WaitFor([&] { return window_pressed == 2; }));
  EXPECT_EQ(about_pressed, -1);
  EXPECT_TRUE(NewestAlertSays("about"));
  ASSERT_TRUE(kd::AnswerAlert(0));
  EXPECT_TRUE(kd::WaitFor([&] { return about_pressed == 0; }));
}

}  // namespace
