/*
 * These tests pin down the view tree: who deletes a view, how children are ordered, and how
 * coordinates add up from a view to its window. CountingView raises a shared counter when
 * destroyed, which makes ownership visible as a number. Most cases need no running application;
 * the first one does, because it checks which thread deletes a closed window's views.
 */
#include <gtest/gtest.h>

#include <AppDefs.h>

#include <TabView.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::CountingView;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

TEST(ViewTree, AWindowsViewsAreDestroyedWithIt) {
  TestApp app;
  // Atomic because the views are destroyed on another thread while the test polls it. The 5
  // awaited below are panel, page, field, box and button.
  std::atomic<int> destroyed{0};
  auto* window = new TestWindow();
  auto* panel = new CountingView("panel", destroyed);
  auto* page = new CountingView("page", destroyed);
  page->AddChild(new CountingView("field", destroyed));
  page->AddChild(new CountingView("box", destroyed));
  panel->AddChild(page);
  panel->AddChild(new CountingView("button", destroyed));
  window->AddChild(panel);
  std::atomic<std::thread::id> destroyed_on{};
  // Only the panel records its deleting thread, and it must be told where before the window can be
  // closed.
  panel->destroyed_on = &destroyed_on;
  window->Show();
  kd::AppRun run(app);

  ASSERT_TRUE(kd::Close(*window));
  ASSERT_TRUE(kd::WaitFor([&] { return destroyed == 5; }));
  // Deleted on the application thread, where ReadyToRun ran, not on the window's own.
  ASSERT_EQ(app.hooks.Count(), 1u);
  EXPECT_EQ(destroyed_on.load(), app.hooks.All()[0].thread);
}

TEST(ViewTree, DeletingAViewDeletesItsChildrenAndLeavesItsParent) {
  // Declared before root, so it still exists when root and its remaining child are destroyed at
  // the end of the test.
  std::atomic<int> destroyed{0};
  CountingView root("root", destroyed);
  auto* middle = new CountingView("middle", destroyed);
  middle->AddChild(new CountingView("leaf", destroyed));
  root.AddChild(middle);
  root.AddChild(new CountingView("sibling", destroyed));

  delete middle;
  // Two deletions are middle and its leaf. Middle must also leave root's list, or root would
  // delete it a second time.
  EXPECT_EQ(destroyed, 2);
  ASSERT_EQ(root.CountChildren(), 1);
  EXPECT_STREQ(root.ChildAt(0)->Name(), "sibling");
}

TEST(ViewTree, RemoveChildHandsTheViewBack) {
  TestApp app;
  std::atomic<int> destroyed{0};
  auto* removed = new CountingView("removed", destroyed);
  {
    TestWindow window;
    auto* panel = new BView(BRect(0, 0, 100, 100), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
    panel->AddChild(removed);
    window.AddChild(panel);
    ASSERT_EQ(removed->Window(), &window);
    // From here on the test owns the view: the window's end at the closing brace must not count
    // it, and the test deletes it itself.
    EXPECT_TRUE(panel->RemoveChild(removed));
    EXPECT_FALSE(panel->RemoveChild(removed));
    EXPECT_EQ(removed->Parent(), nullptr);
    EXPECT_EQ(removed->Window(), nullptr);
  }
  EXPECT_EQ(destroyed, 0);
  delete removed;
}

TEST(ViewTree, ChildrenAreAppendedOrInsertedBeforeASibling) {
  BView root(BRect(0, 0, 100, 100), "root", B_FOLLOW_NONE, 0);
  auto* first = new BView(BRect(), "first", B_FOLLOW_NONE, 0);
  auto* last = new BView(BRect(), "last", B_FOLLOW_NONE, 0);
  root.AddChild(first);
  root.AddChild(last);
  // The optional second argument names the sibling to insert before, so the new view lands at
  // index 1 and "last" moves to 2.
  root.AddChild(new BView(BRect(), "middle", B_FOLLOW_NONE, 0), last);
  std::vector<std::string> names;
  for (int32 i = 0; i < root.CountChildren(); ++i) names.emplace_back(root.ChildAt(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "middle", "last"}));
  EXPECT_EQ(root.ChildAt(3), nullptr);
}

TEST(ViewTree, GeometryIsInclusiveAndConvertsToWindowCoordinates) {
  TestApp app;
  TestWindow window;  // frame 100,100 to 580,500
  // Bounds move the frame to the origin: 580 - 100 = 480 and 500 - 100 = 400. Edges are inclusive,
  // so width is the plain difference of right and left.
  EXPECT_EQ(window.Bounds(), BRect(0, 0, 480, 400));

  auto* panel = new BView(window.Bounds(), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
  auto* tabs = new BView(BRect(5, 5, 475, 345), "tabs", B_FOLLOW_ALL, B_WILL_DRAW);
  auto* page = new BView(BRect(10, 10, 456, 300), "page", B_FOLLOW_NONE, B_WILL_DRAW);
  tabs->AddChild(page);
  panel->AddChild(tabs);
  window.AddChild(panel);

  EXPECT_EQ(page->Bounds(), BRect(0, 0, 446, 290));
  EXPECT_EQ(page->Bounds().Width(), 446);
  // Each ancestor's left and top are added: 20 + 10 for the page + 5 for the tabs + 0 for the
  // panel = 35, and likewise 200 + 15 = 215.
  EXPECT_EQ(page->ConvertToWindow(BRect(20, 20, 200, 40)), BRect(35, 35, 215, 55));
  EXPECT_EQ(page->Window(), &window);
  EXPECT_EQ(kd::FindView(window, "page"), page);

  // A page of a tab view stands below the row of tabs.
  auto* tab_view = new BTabView(BRect(5, 5, 475, 345), "tab_view");
  auto* tab_page = new BView(BRect(10, 10, 456, 300), "tab_page", B_FOLLOW_NONE, B_WILL_DRAW);
  tab_view->AddTab(tab_page);
  panel->AddChild(tab_view);
  // Read from the view, so the check holds for any row height. Only the vertical values shift by
  // it; the page's own offset of 10 still counts.
  const float row = tab_view->TabHeight();
  EXPECT_EQ(tab_page->ConvertToWindow(BRect(20, 20, 200, 40)),
            BRect(35, 35 + row, 215, 55 + row));
}

TEST(ViewTree, ViewColourIsKept) {
  BView page(BRect(0, 0, 10, 10), "page", B_FOLLOW_NONE, B_WILL_DRAW);
  page.SetViewColor({107, 203, 205, 0});
  EXPECT_EQ(page.ViewColor(), (rgb_color{107, 203, 205, 0}));
}

TEST(Constants, HaveTheValuesTheProgramCombines) {
  EXPECT_EQ(B_FOLLOW_LEFT | B_FOLLOW_TOP, 0x1212u);
  EXPECT_EQ(B_WILL_DRAW | B_NAVIGABLE, 0x22000000u);
  // A multi-character literal has type int, so it is converted to compare unsigned with unsigned.
  EXPECT_EQ(B_QUIT_REQUESTED, uint32{'_QRQ'});
  EXPECT_EQ(B_CONTROL_ON, 1);
  EXPECT_EQ(B_FOLLOW_NONE, 0u);
}

}  // namespace
