#include <gtest/gtest.h>

#include <AppDefs.h>

#include <Jobs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit::input::Key;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

constexpr uint32 kOk = 'bSTR';
constexpr uint32 kCancel = 'bEND';

// A panel with two buttons, "OK" made the default before the panel joins the window, as
// the editor builds it.
BView* ButtonPanel() {
  auto* panel = new BView(BRect(0, 0, 480, 400), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
  auto* ok = new BButton(BRect(10, 360, 60, 390), "START", "OK", new BMessage(kOk));
  panel->AddChild(ok);
  ok->MakeDefault(true);
  panel->AddChild(new BButton(BRect(70, 360, 120, 390), "END", "Cancel", new BMessage(kCancel)));
  return panel;
}

TEST(Keys, EnterPressesTheDefaultButtonMadeBeforeTheWindowHeldIt) {
  TestApp app;
  auto* window = new TestWindow();
  window->AddChild(ButtonPanel());
  auto* ok = kd::Find<BButton>(*window, "START");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(window->DefaultButton(), ok);
  EXPECT_TRUE(ok->IsDefault());
  window->Show();
  kd::AppRun run(app);

  kd::PressKey(*window, Key::Enter);
  kd::Click(*kd::Find<BButton>(*window, "END"));
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 2; }));
  EXPECT_EQ(window->messages.All()[0].what, kOk);
  EXPECT_EQ(window->messages.All()[1].what, kCancel);
}

TEST(Keys, EnterWithoutADefaultButtonDoesNothing) {
  TestApp app;
  auto* window = new TestWindow();
  window->AddChild(ButtonPanel());
  kd::Find<BButton>(*window, "START")->MakeDefault(false);
  EXPECT_EQ(window->DefaultButton(), nullptr);
  window->Show();
  kd::AppRun run(app);
  kd::PressKey(*window, Key::Enter);
  window->PostMessage('next');
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 1; }));
  EXPECT_EQ(window->messages.All()[0].what, uint32{'next'});
}

TEST(Keys, EscapeAndTheCloseBoxAskTheWindowToQuit) {
  TestApp app;
  auto* window = new TestWindow();
  window->agrees = false;
  window->Show();
  kd::AppRun run(app);
  kd::PressKey(*window, Key::Escape);
  kd::Close(*window);
  ASSERT_TRUE(kd::WaitFor([&] { return window->asked == 2; }));
  EXPECT_EQ(window->messages.Count(), 0u);  // the request never reaches MessageReceived
  window->agrees = true;                    // so that the run can end
}

TEST(Keys, DeletingTheDefaultButtonLeavesNoDefault) {
  TestApp app;
  auto* window = new TestWindow();
  window->AddChild(ButtonPanel());
  delete kd::Find<BButton>(*window, "START");
  EXPECT_EQ(window->DefaultButton(), nullptr);
  EXPECT_EQ(kd::FindView(*window, "START"), nullptr);
  window->Show();
  kd::AppRun run(app);
  kd::PressKey(*window, Key::Enter);  // must not touch the deleted button
  EXPECT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(window->messages.Count(), 0u);
}

// The realisation reports a typed value and a click on "OK" one right after the other,
// without waiting: the window's thread applies them in that order, so "OK" always finds the
// value typed just before it.
TEST(Input, ATypedValueAndAClickInOneBurstArriveInOrder) {
  TestApp app;
  auto* window = new TestWindow();
  window->AddChild(ButtonPanel());
  auto* field = new BTextControl(BRect(10, 10, 200, 30), "megs", "Memory", "32", nullptr);
  window->AddChild(field);
  std::vector<std::string> saved;  // what each "OK" found, on the window's thread
  window->on_message = [&](BMessage* message) {
    if (message->what == kOk) saved.emplace_back(field->Text());
  };
  auto* ok = kd::Find<BButton>(*window, "START");
  window->Show();
  kd::AppRun run(app);
  constexpr int kBursts = 200;
  kit::Jobs::Post(app, [field, ok] {  // on the application thread, as the realisation does
    for (int i = 0; i < kBursts; ++i) {
      kit::input::Edit(*field, std::to_string(i));
      kit::input::Press(*ok);
    }
  });
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == kBursts; }));
  ASSERT_TRUE(kd::WaitIdle(*window));
  ASSERT_EQ(saved.size(), size_t{kBursts});
  for (int i = 0; i < kBursts; ++i) EXPECT_EQ(saved[i], std::to_string(i));
}

}  // namespace
