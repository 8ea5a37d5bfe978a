/*
 * A tab view is filled, checked while still unshown, then run to test selection through the driver
 * and through direct calls. It shows that each page becomes a child at the same index as its tab
 * and that an index without a tab leaves the selection alone.
 */
#include <gtest/gtest.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

TEST(TabView, PagesBecomeChildrenOfNewLastTabsShownOneAtATime) {
  TestApp app;
  auto* window = new TestWindow();
  auto* tabs = new BTabView(BRect(5, 5, 475, 345), "tab_view");
  const char* labels[] = {"Hardware Settings", "System Settings", "Advanced Settings"};
  for (const char* label : labels) {
    auto* tab = new BTab();
    tabs->AddTab(new BView(BRect(10, 10, 456, 297), label, B_FOLLOW_NONE, B_WILL_DRAW), tab);
    // The label is set after the tab was added, so TabAt must return this very tab for the label
    // check below to pass.
    tab->SetLabel(label);
  }
  tabs->AddTab(new BView(BRect(), "extra", B_FOLLOW_NONE, 0));  // the tab view makes the tab
  window->AddChild(tabs);

  EXPECT_EQ(tabs->TabHeight(), 24.0f);
  ASSERT_EQ(tabs->CountTabs(), 4);
  ASSERT_EQ(tabs->CountChildren(), 4);
  for (int32 i = 0; i < 3; ++i) {
    EXPECT_STREQ(tabs->TabAt(i)->Label(), labels[i]);
    EXPECT_EQ(tabs->TabAt(i)->View(), tabs->ChildAt(i));
  }
  EXPECT_EQ(tabs->TabAt(3)->View(), kd::FindView(*window, "extra"));
  EXPECT_EQ(tabs->Selection(), 0);

  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::SelectTab(*tabs, 2));
  EXPECT_EQ(tabs->Selection(), 2);
  // Select is called directly from the test's thread here, so the window's lock is held first.
  kit_test::Locked locked(*window);
  tabs->Select(7);  // no such tab
  EXPECT_EQ(tabs->Selection(), 2);
  tabs->Select(1);
  EXPECT_EQ(tabs->Selection(), 1);
  EXPECT_EQ(kd::LastChanged(), tabs);
}

}  // namespace
