#include <gtest/gtest.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit::input::Key;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

BTextControl* Field(const char* name, uint32 flags = B_WILL_DRAW | B_NAVIGABLE) {
  return new BTextControl(BRect(20, 20, 300, 40), name, name, "", nullptr,
                          B_FOLLOW_LEFT | B_FOLLOW_TOP, flags);
}

BView* Page(const char* name) {
  return new BView(BRect(10, 10, 450, 290), name, B_FOLLOW_NONE, B_WILL_DRAW);
}

// Three pages as the editor has them; the second starts with a field that Tab skips, the
// third has no field at all.
BTabView* ThreePages() {
  auto* tabs = new BTabView(BRect(5, 5, 475, 345), "tab_view");
  BView* first = Page("first");
  first->AddChild(new BView(BRect(0, 0, 10, 10), "decoration", B_FOLLOW_NONE, 0));
  first->AddChild(Field("first.a"));
  first->AddChild(Field("first.b"));
  BView* second = Page("second");
  second->AddChild(Field("second.skipped", B_WILL_DRAW));
  second->AddChild(Field("second.a"));
  tabs->AddTab(first);
  tabs->AddTab(second);
  tabs->AddTab(Page("third"));
  return tabs;
}

TEST(Focus, OneViewOfTheWindowHasItUntilItGivesItUpOrLeaves) {
  TestApp app;
  auto* window = new TestWindow();
  BTabView* tabs = ThreePages();
  window->AddChild(tabs);
  auto* a = kd::Find<BTextControl>(*window, "first.a");
  auto* b = kd::Find<BTextControl>(*window, "first.b");
  EXPECT_EQ(window->CurrentFocus(), nullptr);

  a->MakeFocus();
  EXPECT_TRUE(a->IsFocus());
  b->MakeFocus(true);
  EXPECT_FALSE(a->IsFocus());
  EXPECT_TRUE(b->IsFocus());
  a->MakeFocus(false);  // it does not have it: nothing changes
  EXPECT_EQ(window->CurrentFocus(), b);
  b->MakeFocus(false);
  EXPECT_EQ(window->CurrentFocus(), nullptr);

  BTextControl* loose = Field("loose");  // in no window: cannot take it
  loose->MakeFocus();
  EXPECT_FALSE(loose->IsFocus());
  delete loose;

  b->MakeFocus();
  delete kd::FindView(*window, "first");  // the focus leaves with its page
  EXPECT_EQ(window->CurrentFocus(), nullptr);
}

TEST(Focus, ByCodeOnAShownWindowReachesTheScreen) {
  TestApp app;
  auto* window = new TestWindow();
  window->AddChild(ThreePages());
  window->Show();
  kd::AppRun run(app);  // the realisation is told on the application thread
  auto* a = kd::Find<BTextControl>(*window, "first.a");
  const uint64 before = kd::ChangeCount();
  window->Lock();
  a->MakeFocus();
  EXPECT_EQ(kd::ChangeCount(), before + 1);
  EXPECT_EQ(kd::LastChanged(), a);
  a->MakeFocus();  // again: the user may have moved the screen's focus meanwhile
  EXPECT_EQ(kd::ChangeCount(), before + 2);
  window->Unlock();
}

TEST(Focus, PageKeysGoRoundThePagesAndFocusEachPagesFirstNavigableField) {
  TestApp app;
  auto* window = new TestWindow();
  BTabView* tabs = ThreePages();
  window->AddChild(tabs);
  window->Show();
  kd::AppRun run(app);
  const struct {
    Key key;
    int32 page;
    const char* focus;  // none: the focus stays where it was
  } steps[] = {
      {Key::NextPage, 1, "second.a"},      {Key::NextPage, 2, nullptr},
      {Key::NextPage, 0, "first.a"},       {Key::PreviousPage, 2, nullptr},
      {Key::PreviousPage, 1, "second.a"},  {Key::PreviousPage, 0, "first.a"},
  };
  BView* expected_focus = nullptr;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.page);
    ASSERT_TRUE(kd::PressKey(*window, step.key));
    EXPECT_EQ(tabs->Selection(), step.page);
    if (step.focus != nullptr) expected_focus = kd::FindView(*window, step.focus);
    EXPECT_EQ(window->CurrentFocus(), expected_focus);
  }
}

}  // namespace
