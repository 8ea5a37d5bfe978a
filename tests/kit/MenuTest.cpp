/*
 * These tests drive a menu field through its item lookup, its marks and the label it shows, first
 * on bare objects and then inside a running window. TypeField builds the shared fixture, and Marks
 * turns the menu's state into a vector that can be compared whole. The mode set by
 * SetLabelFromMarked is the central subject: with it on, at most one item is marked and the field
 * shows that item's label, otherwise the menu's name. The last two tests start the application, so
 * picks come through the driver and messages reach the window asynchronously.
 */
#include <gtest/gtest.h>

#include <AppDefs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

// Each item gets its own BMessage with this code, which the choosing test reads back from the
// window.
constexpr uint32 kDefault = 'defM';
const char* const kTypes[] = {"3.5\" 1.44 MB", "5.25\" 1.2 MB", "3.5\" 720 KB"};

// A field "Drive A Type" whose menu "Type" holds the three floppy types.
BMenuField* TypeField(bool label_from_marked) {
  auto* menu = new BMenu("Type", B_ITEMS_IN_COLUMN);
  for (const char* label : kTypes) menu->AddItem(new BMenuItem(label, new BMessage(kDefault)));
  auto* field = new BMenuField(BRect(20, 70, 300, 90), "mfHWRastat", "Drive A Type", menu);
  menu->SetLabelFromMarked(label_from_marked);
  return field;
}

// Takes no lock itself. Once the window runs, the caller must hold its lock, or a pick could
// change marks halfway through the loop.
std::vector<bool> Marks(const BMenu& menu) {
  std::vector<bool> marks;
  for (int32 i = 0; i < menu.CountItems(); ++i) marks.push_back(menu.ItemAt(i)->IsMarked());
  return marks;
}

TEST(Menu, ItemsAreAppendedInOrderAndFoundByTheirWholeLabel) {
  std::unique_ptr<BMenuField> field(TypeField(true));
  BMenu* menu = field->Menu();
  ASSERT_EQ(menu->CountItems(), 3);
  EXPECT_STREQ(menu->ItemAt(2)->Label(), "3.5\" 720 KB");
  EXPECT_EQ(menu->FindItem("5.25\" 1.2 MB"), menu->ItemAt(1));
  // Lookup needs the whole label, exactly: a prefix, a different case, a leading space and the
  // empty string each find nothing.
  for (const char* near_miss : {"3.5\"", "3.5\" 1.44 mb", " 3.5\" 720 KB", ""})
    EXPECT_EQ(menu->FindItem(near_miss), nullptr) << near_miss;
  EXPECT_EQ(menu->ItemAt(1)->Menu(), menu);
  EXPECT_EQ(menu->Field(), field.get());
  EXPECT_FALSE(menu->AddItem(menu->ItemAt(0)));  // already in a menu
}

TEST(Menu, LabelFromMarkedKeepsOneMarkAndTheFieldShowsIt) {
  std::unique_ptr<BMenuField> field(TypeField(true));
  BMenu* menu = field->Menu();
  EXPECT_EQ(menu->FindMarked(), nullptr);
  EXPECT_EQ(field->ShownLabel(), "Type");

  menu->ItemAt(0)->SetMarked(true);
  // Marking item 2 has to clear item 0, which is why the expected vector holds a single true.
  menu->ItemAt(2)->SetMarked(true);
  EXPECT_EQ(Marks(*menu), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(menu->FindMarked(), menu->ItemAt(2));
  EXPECT_EQ(field->ShownLabel(), "3.5\" 720 KB");

  menu->ItemAt(2)->SetMarked(false);
  EXPECT_EQ(menu->FindMarked(), nullptr);
  EXPECT_EQ(field->ShownLabel(), "Type");
}

TEST(Menu, OutsideThatModeMarksAreIndependentAndTheFieldShowsTheName) {
  std::unique_ptr<BMenuField> field(TypeField(false));
  BMenu* menu = field->Menu();
  menu->ItemAt(0)->SetMarked(true);
  menu->ItemAt(2)->SetMarked(true);
  EXPECT_EQ(Marks(*menu), (std::vector<bool>{true, false, true}));
  // With items 0 and 2 both marked, FindMarked returns the first in menu order.
  EXPECT_EQ(menu->FindMarked(), menu->ItemAt(0));
  EXPECT_EQ(field->ShownLabel(), "Type");

  menu->SetLabelFromMarked(true);  // entering the mode keeps the first mark only
  EXPECT_EQ(Marks(*menu), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(field->ShownLabel(), "3.5\" 1.44 MB");
}

// The boot unit field is put in the mode while its menu is still empty.
TEST(Menu, ItemsAddedAfterEnteringTheModeFollowIt) {
  auto* menu = new BMenu("Unit");
  BMenuField field(BRect(20, 270, 300, 290), "mfHWRfstat", "Boot Unit", menu);
  menu->SetLabelFromMarked(true);
  auto* floppy = new BMenuItem("A: Floppy Drive", new BMessage(kDefault));
  menu->AddItem(floppy);
  floppy->SetMarked(true);
  auto* disk = new BMenuItem("C: Hard Drive", new BMessage(kDefault));
  disk->SetMarked(true);  // marked before it joins the menu
  // Joining must apply the one-mark rule too: the newcomer arrives marked, so the floppy item
  // loses its mark.
  menu->AddItem(disk);
  EXPECT_FALSE(floppy->IsMarked());
  EXPECT_EQ(field.ShownLabel(), "C: Hard Drive");
}

TEST(Menu, ChoosingMarksTheItemAndSendsItsMessageToTheWindow) {
  TestApp app;
  auto* window = new TestWindow();
  BMenuField* field = TypeField(true);
  window->AddChild(field);
  field->Menu()->ItemAt(0)->SetMarked(true);
  window->Show();
  kd::AppRun run(app);

  ASSERT_TRUE(kd::Choose(*field, "5.25\" 1.2 MB"));
  EXPECT_EQ(field->Menu()->FindMarked(), field->Menu()->ItemAt(1));
  EXPECT_EQ(field->ShownLabel(), "5.25\" 1.2 MB");
  EXPECT_EQ(kd::LastChanged(), field);  // the field's label follows the model
  // No item has this label, so the choice fails and the window still ends up with exactly one
  // message, from the successful choice above.
  EXPECT_FALSE(kd::Choose(*field, "8\" 1.2 MB"));
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 1; }));
  EXPECT_EQ(window->messages.All()[0].what, kDefault);
}

// Marks change only on the window's thread, or where the window's lock is held: a user
// picking items while code marks others under the lock leaves one mark at every moment,
// and the field shows it.
TEST(Menu, MarksByTheUserAndByCodeUnderTheLockKeepOneMark) {
  TestApp app;
  auto* window = new TestWindow();
  BMenuField* field = TypeField(true);
  window->AddChild(field);
  window->Show();
  kd::AppRun run(app);
  BMenu* menu = field->Menu();
  std::atomic<int> picked{0};
  std::thread user([field, &picked] {
    for (int round = 0; round < 50; ++round)
      for (const char* label : kTypes) picked += kd::Choose(*field, label) ? 1 : 0;
  });
  for (int round = 0; round < 50; ++round) {
    // The lock is taken anew in each round and released at its end, which gives the other thread a
    // chance to pick between rounds.
    kit_test::Locked locked(*window);
    for (int32 i = 0; i < menu->CountItems(); ++i) {
      menu->ItemAt(i)->SetMarked(true);
      std::vector<bool> marks = Marks(*menu);
      ASSERT_EQ(std::count(marks.begin(), marks.end(), true), 1);
    }
  }
  // Joining first makes the count final: 50 rounds of 3 labels give 150 successful picks.
  user.join();
  EXPECT_EQ(picked, 150);
  kit_test::Locked locked(*window);
  std::vector<bool> marks = Marks(*menu);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
  ASSERT_NE(menu->FindMarked(), nullptr);
  EXPECT_EQ(field->ShownLabel(), menu->FindMarked()->Label());
}

}  // namespace
