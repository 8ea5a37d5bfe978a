// Where the window, panel, buttons, tab view and every control stand, and what they carry.
#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <TabView.h>
#include <TabOrder.h>
#include <TextControl.h>

#include <string>
#include <vector>

#include "EditorSession.h"
#include "HWRView.h"
#include "MessageCodes.h"
#include "ROMView.h"
#include "SYSView.h"
#include "StartView.h"
#include "config/settings/Settings.h"

namespace {

using kit::driver::Find;
using kit::driver::FindView;

// The fourth value is alpha: the pages' colour carries 0, the panel's 255.
constexpr rgb_color kPageColor{107, 203, 205, 0};
constexpr rgb_color kPanelColor{210, 210, 210, 255};

// Each test gets its own fixture object, so its own editor run. The globals hView, yView, rView
// and sView are read only after SetUp() has started the session, because they are expected to
// point at the views of that run.
class LayoutTest : public testing::Test {
 protected:
  // The window is looked up after Start(), since be_app and its window list belong to the running
  // editor. A failed ASSERT here makes GoogleTest skip the test body, so the tests can use
  // `window` without checking it again.
  void SetUp() override {
    session.Start();
    window = be_app->WindowAt(0);
    ASSERT_NE(window, nullptr);
  }
  // An ASSERT cannot be used here, because it returns void and this function returns a reference.
  // The reference lets callers use dynamic_cast<T&>, which throws std::bad_cast when the view is
  // of another class, so a wrong class fails the test too.
  BView& View(const char* name) {
    BView* view = FindView(*window, name);
    EXPECT_NE(view, nullptr) << name;
    return *view;
  }

  EditorSession session;
  BWindow* window = nullptr;
};

TEST_F(LayoutTest, WindowAndPanel) {
  // The frame is in screen coordinates and the bounds start at 0,0, so both describe one size: 780
  // - 300 = 480 wide and 600 - 200 = 400 high.
  EXPECT_EQ(window->Frame(), BRect(300, 200, 780, 600));
  EXPECT_EQ(window->Bounds(), BRect(0, 0, 480, 400));
  EXPECT_STREQ(window->Title(), ".vimborc editor");
  EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
  EXPECT_EQ(window->Flags(), B_NOT_RESIZABLE);
  EXPECT_EQ(window->Workspaces(), B_CURRENT_WORKSPACE);
  EXPECT_STREQ(be_app->Signature(), "application/x-vimbo-tarnell-configurator");

  // ASSERT rather than EXPECT, because ChildAt(0) is dereferenced below.
  ASSERT_EQ(window->CountChildren(), 1);
  BView* panel = window->ChildAt(0);
  EXPECT_EQ(panel, sView);
  EXPECT_STREQ(panel->Name(), "StartView");
  EXPECT_EQ(panel->Frame(), BRect(0, 0, 480, 400));
  EXPECT_EQ(panel->ViewColor(), kPanelColor);
  EXPECT_EQ(panel->ResizingMode(), B_FOLLOW_NONE);
  EXPECT_EQ(panel->Flags(), B_WILL_DRAW);
  // This is the order in which the children were added, not the order Tab follows: the tab view is
  // last here but first in TabVisitsEveryControlOfEachPageInReadingOrder.
  ASSERT_EQ(panel->CountChildren(), 3);
  EXPECT_STREQ(panel->ChildAt(0)->Name(), "START");
  EXPECT_STREQ(panel->ChildAt(1)->Name(), "END");
  EXPECT_STREQ(panel->ChildAt(2)->Name(), "tab_view");
}

TEST_F(LayoutTest, ButtonsAndTabs) {
  auto& ok = dynamic_cast<BButton&>(View("START"));
  auto& cancel = dynamic_cast<BButton&>(View("END"));
  // Both buttons are 50 by 30 and end 10 above the panel's bottom edge: 400 - 10 = 390. PanelTest
  // checks the same distances on a larger panel.
  EXPECT_EQ(ok.Frame(), BRect(10, 360, 60, 390));
  EXPECT_EQ(cancel.Frame(), BRect(70, 360, 120, 390));
  EXPECT_STREQ(ok.Label(), "OK");
  EXPECT_STREQ(cancel.Label(), "Cancel");
  EXPECT_EQ(ok.Message()->what, kOkPressed);
  EXPECT_EQ(cancel.Message()->what, kCancelPressed);
  // The default button is the one Enter presses.
  EXPECT_EQ(window->DefaultButton(), &ok);
  for (const BButton* button : {&ok, &cancel}) {
    EXPECT_EQ(button->ResizingMode(), B_FOLLOW_LEFT);
    EXPECT_EQ(button->Flags(), B_WILL_DRAW | B_NAVIGABLE);
  }

  auto& tabs = dynamic_cast<BTabView&>(View("tab_view"));
  // The tab view stands 5 in from the left, top and right edges (480 - 5 = 475) and ends 55 above
  // the bottom (400 - 55 = 345), which leaves 15 between it and the buttons at 360.
  EXPECT_EQ(tabs.Frame(), BRect(5, 5, 475, 345));
  EXPECT_EQ(tabs.Bounds(), BRect(0, 0, 470, 340));
  EXPECT_EQ(tabs.ResizingMode(), B_FOLLOW_ALL);
  EXPECT_EQ(tabs.Flags(), B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP |
                              B_FRAME_EVENTS | B_NAVIGABLE);
  ASSERT_EQ(tabs.CountTabs(), 3);
  const char* labels[] = {"Hardware Settings", "System Settings", "Advanced Settings"};
  BView* pages[] = {hView, yView, rView};
  const char* names[] = {"HWRView", "SYSView", "ROMView"};
  // The bottom edge is computed because the height of the tab row is not a fixed number here: a
  // row 25 high would give 325 - 25 = 300. All three pages share this frame, and the page tests
  // below rely on that when they derive their right edge.
  const BRect page(10, 10, 456, 325 - tabs.TabHeight());
  // One index ties a tab's label, its page and the page's name together, so the three arrays above
  // must stay in the same order.
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(tabs.TabAt(i)->Label(), labels[i]);
    EXPECT_EQ(tabs.TabAt(i)->View(), pages[i]);
    EXPECT_STREQ(pages[i]->Name(), names[i]);
    EXPECT_EQ(pages[i]->Frame(), page) << names[i];
    EXPECT_EQ(pages[i]->ViewColor(), kPageColor) << names[i];
    EXPECT_EQ(pages[i]->ResizingMode(), B_FOLLOW_NONE);
    EXPECT_EQ(pages[i]->Flags(), B_WILL_DRAW);
  }
}

// One expected child of a page; the frame is in the page's own coordinates.
struct Placed {
  const char* name;
  BRect frame;
};

// Children in the order they were added, each where it belongs; every text field and
// pop-up has its label in the first 125 units.
void ExpectChildren(const BView& page, const std::vector<Placed>& expected) {
  // The count is asserted first so that ChildAt() finds a view for every index of the loop. The
  // ASSERT leaves only this helper; the calling test goes on with its next check.
  ASSERT_EQ(page.CountChildren(), static_cast<int32>(expected.size())) << page.Name();
  for (size_t i = 0; i < expected.size(); ++i) {
    const BView* child = page.ChildAt(static_cast<int32>(i));
    EXPECT_STREQ(child->Name(), expected[i].name);
    EXPECT_EQ(child->Frame(), expected[i].frame) << expected[i].name;
    // The casts pick out the two classes that have a divider. A check box matches neither, so only
    // its name and frame are compared.
    if (auto* text = dynamic_cast<const BTextControl*>(child)) {
      EXPECT_EQ(text->Divider(), 125) << child->Name();
    }
    if (auto* field = dynamic_cast<const BMenuField*>(child)) {
      EXPECT_EQ(field->Divider(), 125) << child->Name();
    }
  }
}

TEST_F(LayoutTest, HardwarePage) {
  // The page is 456 - 10 = 446 wide, so this is 446 - 20 = 426, the same margin as the 20 on the
  // left. A drive's type pop-up and its "Inserted" box share a row and this right edge, so their
  // frames overlap from 250 on.
  const float right = hView->Bounds().right - 20;
  ExpectChildren(*hView, {{"fHWRmegs", {20, 20, 175, 40}},
                          {"fHWRffile", {20, 55, right, 75}},
                          {"mfHWRastat", {20, 75, right, 95}},
                          {"cHWRaenab", {250, 75, right, 95}},
                          {"fHWRbfile", {20, 110, right, 130}},
                          {"mfHWRbstat", {20, 130, right, 150}},
                          {"cHWRbenab", {250, 130, right, 150}},
                          {"fHWRcfile", {20, 165, right, 185}},
                          {"mfHWRcsize", {20, 185, right, 205}},
                          {"fHWRcdrom", {20, 220, right, 240}},
                          {"cHWRcdenab", {250, 240, right, 260}},
                          {"mfHWRfstat", {20, 260, right, 280}}});
  // The memory entry runs from the divider to the narrow right edge.
  EXPECT_EQ(hView->megsText->Frame().left + hView->megsText->Divider(), 145);
  // With the divider at 145, this leaves the memory entry 175 - 145 = 30 units.
  EXPECT_EQ(hView->megsText->Frame().right, 175);
  EXPECT_STREQ(hView->megsText->Label(), "RAM (MB) emulated");
  EXPECT_STREQ(hView->floppyAText->Label(), "Drive A dev/image path");
  EXPECT_STREQ(hView->floppyATypeField->Label(), "Drive A Type");
  EXPECT_STREQ(hView->floppyBText->Label(), "Drive B dev/image path");
  EXPECT_STREQ(hView->floppyBTypeField->Label(), "Drive B Type");
  EXPECT_STREQ(hView->diskCText->Label(), "Drive C file path");
  EXPECT_STREQ(hView->diskCSizeField->Label(), "Drive C size");
  EXPECT_STREQ(hView->cdromText->Label(), "CD-ROM DEV path");
  EXPECT_STREQ(hView->bootUnitField->Label(), "Boot Unit");
  for (const BCheckBox* box : {hView->floppyABox, hView->floppyBBox, hView->cdromBox}) {
    EXPECT_STREQ(box->Label(), "Inserted");
  }
}

TEST_F(LayoutTest, SystemAndAdvancedPages) {
  // The value also serves the Advanced page below, because ButtonsAndTabs requires the same frame
  // for every page.
  const float right = yView->Bounds().right - 20;
  ExpectChildren(*yView, {{"fSYSlog", {20, 20, right, 40}},
                          {"fSYSips", {20, 45, 200, 65}},
                          {"fSYSvga", {20, 70, 200, 90}},
                          {"fSYSkey", {20, 95, 200, 115}},
                          {"fSYSfcd", {20, 120, 200, 140}}});
  ExpectChildren(*rView, {{"fROMvga", {20, 20, right, 40}},
                          {"fROMbios", {20, 55, right, 75}},
                          {"fROMaddr", {20, 80, right, 100}}});
  const std::vector<std::pair<const BTextControl*, const char*>> labels = {
      {yView->logText, "Log file path"},      {yView->ipsText, "IPS"},
      {yView->vgaText, "VGA Update Interval"}, {yView->keyText, "Keyboard Serial Delay"},
      {yView->floppyDelayText, "Floppy Delay"}, {rView->vgaRomText, "VGA ROM path"},
      {rView->biosRomText, "BIOS ROM path"},  {rView->biosAddrText, "BIOS ROM addr"}};
  for (const auto& [field, label] : labels) EXPECT_STREQ(field->Label(), label);
}

// Every control of the pages sends 'defM' and nothing else, and every one is navigable.
void ExpectPageControls(const BView& page) {
  // The branches tell the controls apart by class, as each kind carries its message and resizing
  // mode differently.
  for (int32 i = 0; i < page.CountChildren(); ++i) {
    const BView* child = page.ChildAt(i);
    if (auto* text = dynamic_cast<const BTextControl*>(child)) {
      EXPECT_EQ(text->Message()->what, kFieldMessage) << child->Name();
      EXPECT_EQ(text->ResizingMode(), B_FOLLOW_LEFT | B_FOLLOW_TOP) << child->Name();
      EXPECT_EQ(text->Flags(), B_WILL_DRAW | B_NAVIGABLE) << child->Name();
      // Both start as centred, a value the checks reject, so a GetAlignment() that wrote nothing
      // would fail instead of passing by chance.
      alignment label = B_ALIGN_CENTER, entry = B_ALIGN_CENTER;
      text->GetAlignment(&label, &entry);
      EXPECT_EQ(label, B_ALIGN_LEFT);
      EXPECT_EQ(entry, B_ALIGN_LEFT);
    } else if (auto* box = dynamic_cast<const BCheckBox*>(child)) {
      EXPECT_EQ(box->Message()->what, kFieldMessage) << child->Name();
      EXPECT_EQ(box->ResizingMode(), B_FOLLOW_LEFT) << child->Name();
      EXPECT_EQ(box->Flags(), B_WILL_DRAW | B_NAVIGABLE) << child->Name();
    } else if (auto* field = dynamic_cast<const BMenuField*>(child)) {
      EXPECT_EQ(field->ResizingMode(), B_FOLLOW_LEFT) << child->Name();
      EXPECT_EQ(field->Flags(), B_WILL_DRAW | B_NAVIGABLE) << child->Name();
      EXPECT_EQ(field->Alignment(), B_ALIGN_LEFT);
      // The field then takes its label from the marked item; ExpectShownLabelFollowsMark in
      // pages_test.cpp checks the text that results.
      EXPECT_TRUE(field->Menu()->IsLabelFromMarked()) << child->Name();
      // A pop-up's message is checked on each of its items, since choosing an item is what sends
      // it.
      for (int32 j = 0; j < field->Menu()->CountItems(); ++j) {
        EXPECT_EQ(field->Menu()->ItemAt(j)->Message()->what, kFieldMessage) << child->Name();
      }
    } else {
      // A control of any other class fails here, so a new kind of control needs a branch of its
      // own before it can go on a page.
      ADD_FAILURE() << "unexpected control " << child->Name();
    }
  }
}

TEST_F(LayoutTest, PageControlsCarryTheFieldMessage) {
  ExpectPageControls(*hView);
  ExpectPageControls(*yView);
  ExpectPageControls(*rView);
}

// A panel of another size keeps its buttons at the bottom left and the tabs above them.
// Tab visits the tab row, every control of the shown page in reading order (a drive's type
// before the box on its right), then the two buttons: the order both realisations follow.
TEST_F(LayoutTest, TabVisitsEveryControlOfEachPageInReadingOrder) {
  // One row per page, in tab order. The tab view and the two buttons are repeated in each row
  // because they are visited whichever page is shown.
  const std::vector<std::vector<std::string>> expected = {
      {"tab_view", "fHWRmegs", "fHWRffile", "mfHWRastat", "cHWRaenab", "fHWRbfile", "mfHWRbstat",
       "cHWRbenab", "fHWRcfile", "mfHWRcsize", "fHWRcdrom", "cHWRcdenab", "mfHWRfstat", "START",
       "END"},
      {"tab_view", "fSYSlog", "fSYSips", "fSYSvga", "fSYSkey", "fSYSfcd", "START", "END"},
      {"tab_view", "fROMvga", "fROMbios", "fROMaddr", "START", "END"},
  };
  // The window has a thread of its own, so its views are walked under its lock.
  window->Lock();
  const std::vector<kit::TabStop> order = kit::TabOrder(*window);
  window->Unlock();
  for (int32 page = 0; page < 3; ++page) {
    std::vector<std::string> visited;
    // A stop with page -1 lies outside the pages and counts for each of them. For page 1 the
    // filter therefore passes tab_view, the five System fields, START and END, and leaves out the
    // other pages' controls.
    for (const kit::TabStop& stop : order)
      if (stop.page == -1 || stop.page == page) visited.emplace_back(stop.view->Name());
    EXPECT_EQ(visited, expected[static_cast<size_t>(page)]) << "page " << page;
  }
}

TEST(PanelTest, FollowsItsFrame) {
  // No session runs here: the panel is built directly and is never put in a window. The global
  // settings and floppy start values are therefore set up by hand first, so that values left by an
  // earlier test cannot reach the controls.
  config::reset_settings();
  config::store_floppy_start_values();
  StartView panel(BRect(0, 0, 600, 500), "other");
  ASSERT_EQ(panel.CountChildren(), 3);
  // The buttons follow the panel's height and keep their horizontal place: 500 - 40 = 460 and 500
  // - 10 = 490, as 400 gives 360 and 390 in the editor's window.
  EXPECT_EQ(panel.ChildAt(0)->Frame(), BRect(10, 460, 60, 490));
  EXPECT_EQ(panel.ChildAt(1)->Frame(), BRect(70, 460, 120, 490));
  // The same margins as in the window: 600 - 5 = 595 and 500 - 55 = 445.
  EXPECT_EQ(panel.ChildAt(2)->Frame(), BRect(5, 5, 595, 445));
  // The System page's timing fields end at 200 whatever the width; the log field follows it.
  EXPECT_EQ(yView->logText->Frame().right, yView->Bounds().right - 20);
  EXPECT_EQ(yView->ipsText->Frame().right, 200);
  // The settings are global, so they are reset again for the tests that run after this one in the
  // same process.
  config::reset_settings();
}

}  // namespace
