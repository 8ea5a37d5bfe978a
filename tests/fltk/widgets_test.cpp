// The FLTK realisation seen from its widgets: where the views land, what the labels and
// menus show, how changes made by code on other threads reach the screen, and what is
// left when a window closes. Runs under an X server (scripts/xvfb-run.sh).
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <TabView.h>
#include <TextControl.h>
#include <Window.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <Activity.h>
#include <Jobs.h>

#include "ui/kit/fltk/system/Display.h"
#include "ui/kit/fltk/system/FileDialog.h"
#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/scale/ScaleTree.h"
#include "ui/kit/fltk/look/TooltipText.h"
#include "ui/kit/fltk/look/WrapText.h"

// The font FLTK opened last, kept by FLTK for its own drawing (declared only for FLTK's
// internals): a look at what fontconfig matched.
extern void* fl_xftfont;

namespace {

using namespace std::chrono_literals;

kit::fltk::FltkRealization& Real() {
  return static_cast<kit::fltk::FltkRealization&>(kit::TheRealization());
}

struct Place {
  int x, y, w, h;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

Place PlaceOf(const Fl_Widget* widget) {
  return {widget->x(), widget->y(), widget->w(), widget->h()};
}

// The widget created just before this one in the same group: a control's label box.
const Fl_Widget* LabelBoxOf(const Fl_Widget* widget) {
  const Fl_Group* parent = widget->parent();
  return parent->child(parent->find(widget) - 1);
}

// A window laid out like the editor's: a panel, a tab view with two pages, a text
// control, a menu field sharing its row with a check box from x = 250, and two buttons.
class RealWindowTest : public ::testing::Test {
 protected:
  // Whatever the desktop running the tests says, the figures below are at scale 1.
  explicit RealWindowTest(double scale = 1.0) {
    Real().UseScale(kit::fltk::Scale(scale));
    panel = new BView(window->Bounds(), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
    panel->SetViewColor({210, 210, 210, 255});
    ok = new BButton(BRect(10, 360, 60, 390), "ok", "OK", new BMessage('ok__'));
    panel->AddChild(ok);
    ok->MakeDefault(true);
    cancel = new BButton(BRect(70, 360, 120, 390), "cancel", "Cancel", new BMessage('cncl'));
    panel->AddChild(cancel);
    tabs = new BTabView(BRect(5, 5, 475, 345), "tabs");
    first = new BView(BRect(10, 10, 456, 301), "first", B_FOLLOW_NONE, B_WILL_DRAW);
    first->SetViewColor({107, 203, 205, 0});
    text = new BTextControl(BRect(20, 20, 426, 40), "text", "support@example.org", "start",
                            new BMessage('text'));
    first->AddChild(text);
    text->SetDivider(125);
    menu = new BMenu("Size");
    for (const char* label : {" 10 MB", "a/b_c\\d", "_under", "R&D"})
      menu->AddItem(new BMenuItem(label, new BMessage('item')));
    menu->SetLabelFromMarked(true);
    field = new BMenuField(BRect(20, 55, 426, 75), "field", "Disk size", menu, B_FOLLOW_LEFT,
                           B_WILL_DRAW | B_NAVIGABLE);
    field->SetDivider(125);
    first->AddChild(field);
    box = new BCheckBox(BRect(250, 55, 426, 75), "box", "Inserted", new BMessage('box_'),
                        B_FOLLOW_LEFT, B_WILL_DRAW | B_NAVIGABLE);
    first->AddChild(box);
    AddPage(first, "First");
    second = new BView(BRect(10, 10, 456, 301), "second", B_FOLLOW_NONE, B_WILL_DRAW);
    AddPage(second, "Second");
    panel->AddChild(tabs);
    window->AddChild(panel);
  }

  void AddPage(BView* page, const char* label) {
    auto* tab = new BTab();
    tabs->AddTab(page, tab);
    tab->SetLabel(label);
  }

  template <class W>
  W* WidgetOf(const BView* view) {
    return dynamic_cast<W*>(Real().WidgetOf(*view));
  }

  // Runs the realisation's loop until `done` holds or five seconds have passed.
  static bool RunUntil(const std::function<bool()>& done) {
    struct Wait {
      const std::function<bool()>& done;
      std::chrono::steady_clock::time_point deadline;
    } wait{done, std::chrono::steady_clock::now() + 5s};
    // The loop has no timer of its own: this one ends a wait that nothing else would.
    static constexpr auto kNothing = [](void*) {};
    Fl::add_timeout(5.5, kNothing);
    Real().Run(
        [](void* context) {
          auto* w = static_cast<Wait*>(context);
          if (be_app != nullptr) kit::Jobs::Serve(*be_app);  // the updates handed over
          return !w->done() && std::chrono::steady_clock::now() < w->deadline;
        },
        &wait);
    Fl::remove_timeout(kNothing);
    return done();
  }

  // Input reaches the model on the window's thread: waits until the keys held for it have
  // gone on (they wait while the window has not applied an action whose outcome it
  // decides), then until it has applied what the widgets reported so far.
  bool WindowApplied() {
    return RunUntil([] { return !Real().Keys().Holding(); }) &&
           kit::TheActivity()->WaitFor([this] { return window->IsIdle(); }, 5s);
  }

  // Counts the presses of "OK" that reach the window's thread, and wakes the loop that
  // waits for the count (it has no timer).
  class CountingWindow : public BWindow {
   public:
    CountingWindow()
        : BWindow(BRect(300, 200, 780, 600), "widgets test", B_TITLED_WINDOW, B_NOT_RESIZABLE) {}
    void MessageReceived(BMessage* message) override {
      if (message->what == 'ok__') ++oks;
      if (message->what == 'cncl') ++cancels;
      Real().Wake();
    }
    std::atomic<int> oks{0};
    std::atomic<int> cancels{0};
  };

  BApplication app{"application/x-fltk-widgets-test"};
  CountingWindow* window = new CountingWindow();
  BView* panel;
  BButton* ok;
  BButton* cancel;
  BTabView* tabs;
  BView* first;
  BView* second;
  BTextControl* text;
  BMenu* menu;
  BMenuField* field;
  BCheckBox* box;
};

// Inclusive frames, each converted to window coordinates; pages count from below the tab
// row (24 high). The text control's label takes the divider's 125, its entry the rest.
TEST_F(RealWindowTest, WidgetsStandAtTheirFramesInWindowCoordinates) {
  window->Show();
  const struct {
    const char* what;
    const Fl_Widget* widget;
    Place expected;
  } cases[] = {
      {"panel", Real().WidgetOf(*panel), {0, 0, 481, 401}},
      {"tab view", Real().WidgetOf(*tabs), {5, 5, 471, 341}},
      {"page", Real().WidgetOf(*first), {15, 39, 447, 292}},
      {"entry", Real().WidgetOf(*text), {160, 59, 282, 21}},
      {"entry's label", LabelBoxOf(Real().WidgetOf(*text)), {35, 59, 125, 21}},
      {"menu field's label", LabelBoxOf(Real().WidgetOf(*field)), {35, 94, 125, 21}},
      {"check box", Real().WidgetOf(*box), {265, 94, 177, 21}},
      {"OK", Real().WidgetOf(*ok), {10, 360, 51, 31}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.what;
    EXPECT_EQ(PlaceOf(c.widget), c.expected) << c.what;
  }
}

// The same window at the desktop's scale: each edge of a frame is multiplied from its place
// in the window and rounded once, so a label box ends where its entry starts and the check
// box stays where it was, relative to the window, at every scale.
struct ScaledFigures {
  double scale;
  int window_w, window_h;
  Place label, entry, check;
  int tab_row;
  int font;
  int bevel;  // the frame of a raised or sunken box, on each side
};

void PrintTo(const ScaledFigures& figures, std::ostream* out) {
  *out << "scale " << figures.scale;
}

class ScaledWindowTest : public RealWindowTest,
                         public ::testing::WithParamInterface<ScaledFigures> {
 protected:
  ScaledWindowTest() : RealWindowTest(GetParam().scale) {}
  ~ScaledWindowTest() override { Real().UseScale(kit::fltk::Scale(1)); }
};

TEST_P(ScaledWindowTest, FramesDividersAndFontsFollowTheScale) {
  const ScaledFigures& expected = GetParam();
  window->Show();
  const Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->w(), expected.window_w);
  EXPECT_EQ(real->h(), expected.window_h);
  EXPECT_EQ(real->x(), 300);  // the window's place on the screen is not scaled
  EXPECT_EQ(real->y(), 200);
  const Fl_Widget* entry = Real().WidgetOf(*text);
  EXPECT_EQ(PlaceOf(LabelBoxOf(entry)), expected.label);
  EXPECT_EQ(PlaceOf(entry), expected.entry);
  EXPECT_EQ(PlaceOf(Real().WidgetOf(*box)), expected.check);
  const auto* tab_set = WidgetOf<Fl_Tabs>(tabs);
  EXPECT_EQ(tab_set->child(0)->y() - tab_set->y(), expected.tab_row);
  const Fl_Widget* styled[] = {entry, LabelBoxOf(entry), Real().WidgetOf(*box),
                               Real().WidgetOf(*ok), Real().WidgetOf(*field)};
  for (const Fl_Widget* widget : styled) {
    EXPECT_EQ(widget->labelsize(), expected.font);
    EXPECT_EQ(widget->labelfont(), kit::fltk::Font());
  }
  EXPECT_EQ(dynamic_cast<const Fl_Input*>(entry)->textsize(), expected.font);
  const Fl_Menu_Item* items = WidgetOf<Fl_Menu_Button>(field)->menu();
  EXPECT_EQ(items[0].labelsize(), expected.font);
  for (const Fl_Boxtype type : {FL_UP_BOX, FL_DOWN_BOX}) {
    EXPECT_EQ(Fl::box_dx(type), expected.bevel);
    EXPECT_EQ(Fl::box_dw(type), 2 * expected.bevel);
  }
  EXPECT_EQ(Fl::box_dx(FL_THIN_UP_BOX), expected.bevel / 2);
}

// The widget drawn alone on white, in a picture as large as its window: RGB row by row.
std::vector<uchar> Drawn(Fl_Window* real, Fl_Widget* widget) {
  real->make_current();
  const Fl_Offscreen picture = fl_create_offscreen(real->w(), real->h());
  fl_begin_offscreen(picture);
  fl_rectf(0, 0, real->w(), real->h(), FL_WHITE);
  widget->draw();
  std::vector<uchar> rgb(static_cast<size_t>(real->w() * real->h() * 3));
  fl_read_image(rgb.data(), 0, 0, real->w(), real->h());
  fl_end_offscreen();
  fl_delete_offscreen(picture);
  return rgb;
}

// The focused box, pop-up and button wear a ring that moves with the focus, drawn as thick
// as one unit at the scale; the box's ring ends just past its label. What differs between
// the control with and without the focus is the ring.
TEST_P(ScaledWindowTest, TheFocusedControlWearsARingAsThickAsTheScale) {
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  const int thickness = static_cast<int>(std::lround(GetParam().scale));
  for (const BView* view : std::initializer_list<const BView*>{box, field, ok}) {
    SCOPED_TRACE(view->Name());
    Fl_Widget* widget = Real().WidgetOf(*view);
    Fl::focus(Real().WidgetOf(*text));
    const std::vector<uchar> without = Drawn(real, widget);
    Fl::focus(widget);
    const std::vector<uchar> with = Drawn(real, widget);
    int left = real->w();
    int right = -1;
    int widest_run = 0;  // of changed pixels in one row: a side of the ring, or a dot
    for (int y = 0; y < real->h(); ++y) {
      int run = 0;
      for (int x = 0; x < real->w(); ++x) {
        const size_t at = static_cast<size_t>((y * real->w() + x) * 3);
        const bool differs = std::memcmp(&with[at], &without[at], 3) != 0;
        if (differs) {
          left = std::min(left, x);
          right = std::max(right, x);
          EXPECT_TRUE(x >= widget->x() && x < widget->x() + widget->w() && y >= widget->y() &&
                      y < widget->y() + widget->h())
              << "a changed pixel outside the control at " << x << ", " << y;
        }
        run = differs ? run + 1 : 0;
        widest_run = std::max(widest_run, run);
      }
    }
    ASSERT_GE(right, 0) << "nothing shows the focus";
    EXPECT_GE(widest_run, thickness);
    if (view == box) {
      int label_w = 0;
      int label_h = 0;
      widget->measure_label(label_w, label_h);
      EXPECT_LT(right, widget->x() + widget->labelsize() + label_w + 8 * thickness + 4);
    }
  }
}

// A ticked box differs from an empty one by its tick alone: inside the mark's box, as wide
// and tall as most of its inside at every scale, and made of strokes, not a filled blob.
TEST_P(ScaledWindowTest, TheTickScalesWithItsBoxAndStaysInside) {
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  auto* button = WidgetOf<Fl_Check_Button>(box);
  ASSERT_NE(button, nullptr);
  Fl::focus(Real().WidgetOf(*text));
  button->value(0);
  const std::vector<uchar> empty = Drawn(real, button);
  button->value(1);
  const std::vector<uchar> ticked = Drawn(real, button);
  // FLTK puts the mark's box, as wide as the label's text is high, just inside the left.
  const int size = button->labelsize();
  const int mark_x = button->x() + Fl::box_dx(button->box()) + 2;
  const int mark_y = button->y() + (button->h() - size) / 2;
  int left = real->w(), right = -1, top = real->h(), bottom = -1, changed = 0;
  for (int y = 0; y < real->h(); ++y) {
    for (int x = 0; x < real->w(); ++x) {
      const size_t at = static_cast<size_t>((y * real->w() + x) * 3);
      if (std::memcmp(&ticked[at], &empty[at], 3) == 0) continue;
      ++changed;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GT(changed, 0) << "no tick";
  EXPECT_GE(left, mark_x);
  EXPECT_LT(right, mark_x + size);
  EXPECT_GE(top, mark_y);
  EXPECT_LT(bottom, mark_y + size);
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  EXPECT_GE(width, size / 2);
  EXPECT_GE(height, size / 3);
  EXPECT_LT(changed, width * height * 6 / 10) << "a blob, not a tick";
}

INSTANTIATE_TEST_SUITE_P(
    AtEachScale, ScaledWindowTest,
    ::testing::Values(
        ScaledFigures{1.0, 481, 401, {35, 59, 125, 21}, {160, 59, 282, 21}, {265, 94, 177, 21},
                      24, 10, 2},
        ScaledFigures{1.5, 722, 602, {53, 89, 187, 31}, {240, 89, 423, 31}, {398, 141, 265, 32},
                      36, 15, 4},
        ScaledFigures{2.0, 962, 802, {70, 118, 250, 42}, {320, 118, 564, 42},
                      {530, 188, 354, 42}, 48, 20, 4}));

// A dialog of FLTK's own, built at scale 1, takes the scale as a whole: its size, each
// child's edges from the window's corner (rounded once, so neighbours still meet) and its
// texts; the window stays where it was put.
TEST(ScaleTreeTest, ADialogBuiltAtScaleOneTakesTheScale) {
  Fl_Group::current(nullptr);
  Fl_Window dialog(100, 50, 301, 201, "dialog");
  auto* group = new Fl_Group(5, 5, 291, 101);
  auto* left = new Fl_Input(15, 15, 125, 21);
  auto* right = new Fl_Input(140, 15, 151, 21);
  left->textsize(10);
  group->end();
  auto* button = new Fl_Button(5, 115, 61, 31, "OK");
  button->labelsize(12);
  dialog.end();
  kit::fltk::ScaleTree(dialog, kit::fltk::Scale(1.5));
  EXPECT_EQ(PlaceOf(&dialog), (Place{100, 50, 452, 302}));
  EXPECT_EQ(PlaceOf(group), (Place{8, 8, 436, 151}));
  EXPECT_EQ(PlaceOf(left), (Place{23, 23, 187, 31}));
  EXPECT_EQ(left->x() + left->w(), right->x());
  EXPECT_EQ(PlaceOf(button), (Place{8, 173, 91, 46}));
  EXPECT_EQ(left->textsize(), 15);
  EXPECT_EQ(button->labelsize(), 18);
}

// Back at scale 1, the boxes are FLTK's own again.
TEST(BevelTest, ScaleOneRestoresTheToolkitsOwnBoxes) {
  Real().UseScale(kit::fltk::Scale(1));
  Fl_Box_Draw_F* const own = Fl::get_boxtype(FL_DOWN_BOX);
  const int own_dx = Fl::box_dx(FL_DOWN_BOX);
  Real().UseScale(kit::fltk::Scale(3));
  EXPECT_NE(Fl::get_boxtype(FL_DOWN_BOX), own);
  EXPECT_EQ(Fl::box_dx(FL_DOWN_BOX), 3 * own_dx);
  Real().UseScale(kit::fltk::Scale(1));
  EXPECT_EQ(Fl::get_boxtype(FL_DOWN_BOX), own);
  EXPECT_EQ(Fl::box_dx(FL_DOWN_BOX), own_dx);
}

// The font the widgets name is the one drawn: fontconfig gives DejaVu Sans for it (not a
// substitute), with Latin, Greek and Cyrillic letters.
TEST_F(RealWindowTest, TextIsDrawnInDejaVuSansWithGreekAndCyrillic) {
  window->Show();
  fl_font(kit::fltk::Font(), kit::fltk::FontSize());
  const auto* font = static_cast<const XftFont*>(fl_xftfont);
  ASSERT_NE(font, nullptr);
  FcChar8* family = nullptr;
  ASSERT_EQ(FcPatternGetString(font->pattern, FC_FAMILY, 0, &family), FcResultMatch);
  EXPECT_STREQ(reinterpret_cast<const char*>(family), "DejaVu Sans");
  for (const FcChar32 letter : {0x00E9u, 0x03A9u, 0x0416u})  // é, Omega, Zhe
    EXPECT_TRUE(FcCharSetHasChar(font->charset, letter)) << std::hex << letter;
}

// The pop-up starts at the divider and is only as wide as its texts, so it ends before the
// check box on its row, yet wide enough for the widest item.
TEST_F(RealWindowTest, MenuPopupEndsBeforeTheCheckBoxOnItsRow) {
  window->Show();
  const auto* popup = WidgetOf<Fl_Menu_Button>(field);
  const auto* check = WidgetOf<Fl_Check_Button>(box);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(popup->x(), 160);
  EXPECT_LT(popup->x() + popup->w(), check->x());
  fl_font(popup->labelfont(), popup->labelsize());
  EXPECT_GT(popup->w(), fl_width("a/b_c\\d") + 8);
}

// '@', '/', '_', '\' and '&' are plain characters in labels and menu items, and leading
// spaces stay.
TEST_F(RealWindowTest, LabelsAndItemsShowTheirTextVerbatim) {
  window->Show();
  const auto* popup = WidgetOf<Fl_Menu_Button>(field);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->size(), 5);  // four items and the end mark
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(popup->menu()[i].label(), menu->ItemAt(i)->Label());
  EXPECT_STREQ(popup->label(), "Size");

  const Fl_Widget* label = LabelBoxOf(Real().WidgetOf(*text));
  int w = 0;
  int h = 0;
  label->measure_label(w, h);
  fl_font(label->labelfont(), label->labelsize());
  EXPECT_EQ(w, static_cast<int>(fl_width("support@example.org") + 0.5));
}

// Thousands of changes from another thread (more than FLTK's wake-up pipe holds) all end
// in the state the model has last. The thread holds the window's lock, as code outside the
// window's own thread must.
TEST_F(RealWindowTest, ChangesFromAnotherThreadReachTheWidgets) {
  window->Show();
  std::thread code([this] {
    window->Lock();
    for (int i = 0; i < 20000; ++i) text->SetText(std::to_string(i).c_str());
    text->SetText("final");
    box->SetValue(B_CONTROL_ON);
    menu->ItemAt(1)->SetMarked(true);
    tabs->Select(1);
    window->Unlock();
  });
  const auto* entry = WidgetOf<Fl_Input>(text);
  const auto* check = WidgetOf<Fl_Check_Button>(box);
  const auto* popup = WidgetOf<Fl_Menu_Button>(field);
  auto* tab_set = WidgetOf<Fl_Tabs>(tabs);
  ASSERT_TRUE(entry && check && popup && tab_set);
  const bool all_shown = RunUntil([&] {
    return std::string(entry->value()) == "final" && check->value() == 1 &&
           std::string(popup->label()) == "a/b_c\\d" && popup->menu()[1].value() != 0 &&
           tab_set->value() == tab_set->child(1);
  });
  code.join();
  EXPECT_TRUE(all_shown) << "entry '" << entry->value() << "', box " << int{check->value()}
                         << ", pop-up '" << popup->label() << "'";
}

// A paste keeps everything but its line breaks and zero bytes, and the model gets the
// same text.
TEST_F(RealWindowTest, PasteDropsLineBreaksAndZeroBytes) {
  window->Show();
  auto* entry = WidgetOf<Fl_Input>(text);
  ASSERT_NE(entry, nullptr);
  entry->value("");
  std::string pasted = std::string("one\ntwo\r\n th\0ree\r", 17);
  Fl::e_text = pasted.data();
  Fl::e_length = static_cast<int>(pasted.size());
  EXPECT_EQ(entry->handle(FL_PASTE), 1);
  EXPECT_STREQ(entry->value(), "onetwo three");
  ASSERT_TRUE(WindowApplied());
  EXPECT_STREQ(text->Text(), "onetwo three");
}

// The default button wears the return-button look, and the look follows a new default.
TEST_F(RealWindowTest, DefaultButtonLookFollowsTheModel) {
  window->Show();
  EXPECT_NE(WidgetOf<Fl_Return_Button>(ok), nullptr);
  EXPECT_EQ(WidgetOf<Fl_Return_Button>(cancel), nullptr);
  cancel->MakeDefault(true);
  EXPECT_TRUE(RunUntil([&] { return WidgetOf<Fl_Return_Button>(cancel) != nullptr; }));
  EXPECT_EQ(WidgetOf<Fl_Return_Button>(ok), nullptr);
  EXPECT_EQ(PlaceOf(Real().WidgetOf(*cancel)), (Place{70, 360, 51, 31}));
}

// A button's tooltip is shown by its widget, also after the widget was remade as another
// kind of button.
TEST_F(RealWindowTest, AButtonShowsItsTooltip) {
  ok->SetToolTip("Saves to /home/u/.vimborc");
  window->Show();
  ASSERT_NE(Real().WidgetOf(*ok), nullptr);
  EXPECT_STREQ(Real().WidgetOf(*ok)->tooltip(), "Saves to /home/u/.vimborc");
  EXPECT_EQ(Real().WidgetOf(*cancel)->tooltip(), nullptr);
  cancel->MakeDefault(true);
  EXPECT_TRUE(RunUntil([&] { return WidgetOf<Fl_Return_Button>(ok) == nullptr; }));
  EXPECT_STREQ(Real().WidgetOf(*ok)->tooltip(), "Saves to /home/u/.vimborc");
}

// FLTK hands an Enter that the focused widget declines to its parents, or, with nothing
// focused, to the widget under the pointer as a shortcut, which groups turn into focus
// navigation. It presses the focused button; with the focus anywhere else, the default one.
TEST_F(RealWindowTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  const struct {
    const char* what;
    Fl_Widget* focus;
    bool presses_cancel;
  } cases[] = {
      {"nothing", nullptr, false},
      {"the entry", Real().WidgetOf(*text), false},
      {"the check box", Real().WidgetOf(*box), false},
      {"the tab view", Real().WidgetOf(*tabs), false},
      {"the menu field", Real().WidgetOf(*field), false},
      {"the Cancel button", Real().WidgetOf(*cancel), true},
      {"the OK button", Real().WidgetOf(*ok), false},
  };
  std::string none;
  int oks = 0;
  int cancels = 0;
  for (const auto& c : cases) {
    Fl::focus(c.focus);
    Fl::e_keysym = FL_Enter;
    Fl::e_state = 0;
    Fl::e_text = none.data();
    Fl::e_length = 0;
    EXPECT_EQ(Fl::handle(FL_KEYBOARD, real), 1) << c.what;
    (c.presses_cancel ? cancels : oks)++;
    EXPECT_TRUE(RunUntil([&] { return window->oks == oks && window->cancels == cancels; }))
        << c.what;
  }
}

// A key as FLTK hands it to the window, with the text it typed (none by default).
int SendKey(Fl_Window* real, int key, int state, const char* typed = "") {
  static std::string text;
  text = typed;
  Fl::e_keysym = key;
  Fl::e_state = state;
  Fl::e_text = text.data();
  Fl::e_length = static_cast<int>(text.size());
  return Fl::handle(FL_KEYBOARD, real);
}

struct Key {
  int key;
  int state = 0;
  const char* typed = "";
};

// Keys typed into a menu while it is open: a menu runs its own loop inside the key or
// click that opened it, and that loop sends these one at a time, each on its next turn.
class MenuScript {
 public:
  MenuScript(Fl_Window* real, std::vector<Key> keys) : real_(real), keys_(std::move(keys)) {
    Fl::add_timeout(0.0, Next, this);
  }
  ~MenuScript() { Fl::remove_timeout(Next, this); }
  // Whether a menu was open for every key, and every key was sent.
  bool AllSentIntoAnOpenMenu() const { return sent_ == keys_.size() && all_open_; }

 private:
  static void Next(void* data) {
    auto* self = static_cast<MenuScript*>(data);
    if (self->sent_ == self->keys_.size()) return;
    const Key key = self->keys_[self->sent_++];
    self->all_open_ = self->all_open_ && Fl::grab() != nullptr;
    if (self->sent_ < self->keys_.size()) Fl::add_timeout(0.0, Next, self);
    SendKey(self->real_, key.key, key.state, key.typed);
  }

  Fl_Window* real_;
  std::vector<Key> keys_;
  size_t sent_ = 0;
  bool all_open_ = true;
};

// Tab and Shift+Tab visit the tab row, then the shown page's navigable controls in reading
// order, then the buttons, and go round; a control that is not navigable and the hidden
// page's controls are passed by.
TEST_F(RealWindowTest, TabVisitsTheShownPageInReadingOrderAndGoesRound) {
  auto* other = new BTextControl(BRect(20, 20, 200, 40), "other", "Other", "", nullptr);
  second->AddChild(other);
  second->AddChild(new BTextControl(BRect(20, 45, 200, 65), "skipped", "Skipped", "", nullptr,
                                    B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(Fl::focus(), Real().WidgetOf(*text));  // the first text field, at start
  const auto visits = [&](int state, const std::vector<const BView*>& expected) {
    for (const BView* view : expected) {
      EXPECT_EQ(SendKey(real, FL_Tab, state), 1);
      EXPECT_EQ(Fl::focus(), Real().WidgetOf(*view)) << view->Name();
    }
  };
  Fl::focus(nullptr);
  visits(0, {tabs, text, field, box, ok, cancel, tabs});
  visits(FL_SHIFT, {cancel, ok, box, field, text, tabs});
  EXPECT_EQ(SendKey(real, FL_Right, 0), 1);  // the tab row has the focus: the next page
  ASSERT_TRUE(WindowApplied());
  EXPECT_EQ(tabs->Selection(), 1);
  visits(0, {other, ok, cancel, tabs, other});
}

// The field that has the focus at start, and one Tab reaches, holds its whole text
// selected, so typing replaces it; a click puts the cursor where it points instead.
TEST_F(RealWindowTest, FocusByKeyOrAtStartSelectsTheWholeText) {
  auto* other = new BTextControl(BRect(20, 90, 426, 110), "other", "Other", "a value",
                                 nullptr);
  first->AddChild(other);
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  auto* entry = WidgetOf<Fl_Input>(text);
  ASSERT_EQ(Fl::focus(), entry);
  EXPECT_EQ(entry->position(), 0);
  EXPECT_EQ(entry->mark(), entry->size());
  SendKey(real, '6', 0, "6");
  SendKey(real, '4', 0, "4");
  EXPECT_STREQ(entry->value(), "64");
  ASSERT_TRUE(WindowApplied());
  EXPECT_STREQ(text->Text(), "64");

  auto* second_entry = WidgetOf<Fl_Input>(other);
  SendKey(real, FL_Tab, FL_SHIFT);  // the tab row
  for (int i = 0; i < 4 && Fl::focus() != second_entry; ++i) SendKey(real, FL_Tab, 0);
  ASSERT_EQ(Fl::focus(), second_entry);
  EXPECT_EQ(second_entry->mark() - second_entry->position(), second_entry->size());

  Fl::e_x = entry->x() + entry->w() - 4;
  Fl::e_y = entry->y() + entry->h() / 2;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::e_clicks = 0;
  Fl::handle(FL_PUSH, real);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, real);
  EXPECT_EQ(Fl::focus(), entry);
  EXPECT_EQ(entry->position(), entry->mark());
}

// Space ticks a focused box and presses a focused button.
TEST_F(RealWindowTest, SpaceTicksTheFocusedBoxAndPressesTheFocusedButton) {
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  Fl::focus(Real().WidgetOf(*box));
  EXPECT_EQ(SendKey(real, ' ', 0, " "), 1);
  ASSERT_TRUE(WindowApplied());
  EXPECT_EQ(box->Value(), B_CONTROL_ON);
  Fl::focus(Real().WidgetOf(*cancel));
  EXPECT_EQ(SendKey(real, ' ', 0, " "), 1);
  EXPECT_TRUE(RunUntil([&] { return window->cancels == 1; }));
  EXPECT_EQ(window->oks, 0);
}

// Down, Alt+Down and Space open a focused menu field; in the open menu Up and Down move,
// a letter or digit moves to the next item that begins with it, Enter and Space pick and
// Escape closes. The menu opens with the marked item highlighted: each step starts from
// what the one before it marked.
TEST_F(RealWindowTest, KeysOpenAMenuFieldAndChooseInIt) {
  auto* types = new BMenu("Type");
  for (const char* label : {"3.5\" 1.44 MB", "5.25\" 1.2 MB", "3.5\" 720 KB", " 10 MB"})
    types->AddItem(new BMenuItem(label, new BMessage('item')));
  types->SetLabelFromMarked(true);
  auto* type_field = new BMenuField(BRect(20, 20, 426, 40), "types", "Drive A Type", types);
  second->AddChild(type_field);
  tabs->Select(1);
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  const struct {
    const char* what;
    Key open;
    std::vector<Key> keys;
    int32 marked;
  } steps[] = {
      {"a digit twice goes on to the second item it begins", {FL_Down},
       {{'3', 0, "3"}, {'3', 0, "3"}, {FL_Enter}}, 2},
      {"Space opens and picks", {' ', 0, " "}, {{'5', 0, "5"}, {' ', 0, " "}}, 1},
      {"a leading blank is passed by", {FL_Down, FL_ALT}, {{'1', 0, "1"}, {FL_KP_Enter}}, 3},
      {"Escape picks nothing", {FL_Down, FL_ALT}, {{FL_Down}, {FL_Escape}}, 3},
      {"Up and Down move from the marked item", {FL_Down}, {{FL_Up}, {FL_Up}, {FL_Down}, {FL_Enter}},
       2},
      {"a letter no item begins with moves nothing", {FL_Down},
       {{'x', 0, "x"}, {FL_Down}, {FL_Enter}}, 3},
      {"Down on the last item stays there", {FL_Down}, {{FL_Down}, {FL_Enter}}, 3},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    Fl::focus(Real().WidgetOf(*type_field));
    MenuScript script(real, step.keys);
    EXPECT_EQ(SendKey(real, step.open.key, step.open.state, step.open.typed), 1);
    EXPECT_TRUE(script.AllSentIntoAnOpenMenu());
    EXPECT_EQ(Fl::grab(), nullptr);  // the menu is closed
    ASSERT_TRUE(WindowApplied());
    EXPECT_EQ(types->FindMarked(), types->ItemAt(step.marked));
  }
}

// Shift+F10 and the Menu key open the focused control's context menu: a text field's own
// (its "Select All" is taken here), or elsewhere the window's.
TEST_F(RealWindowTest, MenuKeysOpenTheFocusedControlsContextMenu) {
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  auto* entry = WidgetOf<Fl_Input>(text);
  ASSERT_NE(entry, nullptr);
  Fl::focus(entry);
  entry->position(0);
  {
    // Cut and Copy are inactive with nothing selected: Down goes to Paste, then Select All.
    MenuScript script(real, {{FL_Down}, {FL_Down}, {FL_Enter}});
    EXPECT_EQ(SendKey(real, FL_F + 10, FL_SHIFT), 1);
    EXPECT_TRUE(script.AllSentIntoAnOpenMenu());
  }
  EXPECT_EQ(entry->position(), 0);  // all of "start" selected
  EXPECT_EQ(entry->mark(), 5);
  for (const Key& key : {Key{FL_F + 10, FL_SHIFT}, Key{FL_Menu}}) {
    Fl::focus(Real().WidgetOf(*box));
    MenuScript script(real, {{FL_Escape}});
    EXPECT_EQ(SendKey(real, key.key, key.state), 1);
    EXPECT_TRUE(script.AllSentIntoAnOpenMenu());
    EXPECT_EQ(box->Value(), B_CONTROL_OFF);
  }
}

// Ctrl+Tab turns the page and puts the screen's focus in its first field; the tab row is
// a Tab stop, where Left turns the page back; where the user moves the focus, the model
// follows.
TEST_F(RealWindowTest, PageKeysAndTheTabRowMoveTheFocusOnScreen) {
  auto* other = new BTextControl(BRect(20, 20, 200, 40), "other", "Other", "", nullptr);
  second->AddChild(other);
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  Fl::focus(Real().WidgetOf(*text));

  EXPECT_EQ(SendKey(real, FL_Tab, FL_CTRL), 1);
  ASSERT_TRUE(WindowApplied());
  EXPECT_EQ(tabs->Selection(), 1);
  EXPECT_TRUE(other->IsFocus());
  EXPECT_TRUE(RunUntil([&] { return Fl::focus() == Real().WidgetOf(*other); }));
  EXPECT_TRUE(Real().WidgetOf(*other)->visible_r());

  EXPECT_EQ(SendKey(real, FL_Tab, FL_SHIFT), 1);
  EXPECT_EQ(Fl::focus(), Real().WidgetOf(*tabs));
  EXPECT_EQ(SendKey(real, FL_Left, 0), 1);
  ASSERT_TRUE(WindowApplied());
  EXPECT_EQ(tabs->Selection(), 0);
  EXPECT_EQ(SendKey(real, FL_Tab, 0), 1);
  EXPECT_EQ(Fl::focus(), Real().WidgetOf(*text));
  Real().Wake();  // one turn of the loop tells the model
  int turns = 0;
  RunUntil([&] { return turns++ > 0; });
  ASSERT_TRUE(WindowApplied());
  EXPECT_TRUE(text->IsFocus());

  EXPECT_EQ(SendKey(real, FL_Page_Up, FL_CTRL), 1);  // goes round to the last page
  ASSERT_TRUE(WindowApplied());
  EXPECT_EQ(tabs->Selection(), 1);
}

// Keys typed while the window's thread is busy (here: held up by its lock) act on what
// the actions before them make of the window, in the order typed: after a page turn they
// go into the new page's first field, replacing its text, and a Tab after them moves on
// from there. Nothing here depends on timing: the window applies nothing until the lock
// is released, by which time every key has arrived.
TEST_F(RealWindowTest, KeysTypedAheadOfTheWindowFollowThePageTurn) {
  auto* other = new BTextControl(BRect(20, 20, 200, 40), "other", "Other", "old", nullptr);
  second->AddChild(other);
  auto* last = new BTextControl(BRect(20, 45, 200, 65), "last", "Last", "", nullptr);
  second->AddChild(last);
  window->Show();
  Fl_Window* real = Real().WindowOf(*window);
  ASSERT_NE(real, nullptr);
  Fl::focus(Real().WidgetOf(*text));

  window->Lock();
  EXPECT_EQ(SendKey(real, FL_Tab, FL_CTRL), 1);
  for (const Key& key : {Key{'z', 0, "z"}, Key{'z', 0, "z"}, Key{FL_Tab}, Key{'y', 0, "y"}})
    EXPECT_EQ(SendKey(real, key.key, key.state, key.typed), 1);
  EXPECT_TRUE(Real().Keys().Holding());
  window->Unlock();

  ASSERT_TRUE(WindowApplied());
  EXPECT_STREQ(text->Text(), "start");
  EXPECT_STREQ(other->Text(), "zz");
  EXPECT_STREQ(last->Text(), "y");
  EXPECT_EQ(tabs->Selection(), 1);
}

// Keys typed at once after the key that answers an alert wait until the window has done
// what the answer led to (here: putting the focus in a field), then go there.
TEST_F(RealWindowTest, KeysAfterAnAlertsAnswerFollowWhatTheAnswerLedTo) {
  class AskingWindow : public CountingWindow {
   public:
    void MessageReceived(BMessage* message) override {
      if (message->what == 'ask_') {
        (new BAlert("", "Refused.", "OK"))->Go();
        field_after->MakeFocus(true);
        return;
      }
      CountingWindow::MessageReceived(message);
    }
    BTextControl* field_after = nullptr;
  };
  // The fixture's window, built again as one that asks.
  auto* asking = new AskingWindow();
  auto* other = new BTextControl(BRect(20, 20, 200, 40), "other", "Other", "old", nullptr);
  asking->AddChild(other);
  asking->field_after = other;
  auto* before = new BTextControl(BRect(20, 45, 200, 65), "before", "Before", "kept", nullptr);
  asking->AddChild(before);
  asking->Show();
  Fl_Window* real = Real().WindowOf(*asking);
  ASSERT_NE(real, nullptr);
  Fl::focus(Real().WidgetOf(*before));
  // Inside the alert's loop, once it is shown: Enter answers it, and "zz" follows at once.
  bool sent = false;
  asking->PostMessage('ask_');
  const bool done = RunUntil([&] {
    Fl_Window* alert = Fl::modal();
    if (!sent && alert != nullptr && alert != real) {
      SendKey(alert, FL_Enter, 0);
      SendKey(alert, 'z', 0, "z");
      SendKey(alert, 'z', 0, "z");
      sent = true;
    }
    return sent && !Real().Keys().Holding();
  });
  ASSERT_TRUE(done);
  ASSERT_TRUE(kit::TheActivity()->WaitFor([&] { return asking->IsIdle(); }, 5s));
  EXPECT_STREQ(other->Text(), "zz");
  EXPECT_STREQ(before->Text(), "kept");
  asking->Lock();
  asking->Quit();
}

// Lines break at spaces, and inside a word (a path) that a line cannot hold, between whole
// characters; the text's own line breaks stay.
// A tooltip's text fits the screen: each line in the width FLTK wraps at (and the
// screen's), breaking at spaces where it can; no more lines than the screen's height
// holds, the last of a text cut short ending in an ellipsis.
TEST(TooltipTextTest, FitsTheScreen) {
  ASSERT_TRUE(kit::fltk::OpenDisplay());
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int widest = std::min(Fl_Tooltip::wrap_width(), sw);
  const auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
  };
  const std::string path = "/media/" + std::string(20000, 'x') + ".img";
  const std::string spaced = "the file might not be there; " + path.substr(0, 300);
  for (const std::string& text : {path, spaced}) {
    const std::string shown = kit::fltk::TooltipText(text);
    fl_font(Fl_Tooltip::font(), Fl_Tooltip::size());
    const std::vector<std::string> lines = lines_of(shown);
    for (const std::string& line : lines) EXPECT_LE(fl_width(line.c_str()), widest) << line;
    EXPECT_LE(static_cast<int>(lines.size()) * fl_height(), sh);
    if (text == path) {
      EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    } else {
      EXPECT_EQ(lines.front().find("the file might"), 0u) << lines.front();
      EXPECT_EQ(lines.front().back(), ';') << "broken at the space before the path";
    }
  }
}

// What the test saw of FLTK's own dialog once it was shown, before closing it.
struct SeenDialog {
  bool shown = false;
  int w = 0, h = 0;
  XSizeHints hints{};
  bool children_inside = true;
  std::string selected;
};

void InspectDialog(void* data) {
  auto& seen = *static_cast<SeenDialog*>(data);
  Fl_Window* dialog = Fl::modal();
  if (dialog == nullptr || !dialog->shown()) {
    Fl::repeat_timeout(0.05, InspectDialog, data);
    return;
  }
  seen.shown = true;
  seen.w = dialog->w();
  seen.h = dialog->h();
  long supplied = 0;
  XGetWMNormalHints(fl_display, fl_xid(dialog), &seen.hints, &supplied);
  for (int i = 0; i < dialog->children(); ++i) {
    const Fl_Widget* child = dialog->child(i);
    if (child->visible() && (child->x() < 0 || child->y() < 0 ||
                             child->x() + child->w() > dialog->w() ||
                             child->y() + child->h() > dialog->h()))
      seen.children_inside = false;
  }
  dialog->hide();
}

// FLTK's own dialog at 1.5 and 2: the size hints give its scaled size as the smallest and
// no largest, so it can be made larger; its widgets lie inside it.
TEST(FileDialogTest, FltksOwnDialogTakesTheScaleAndCanGrow) {
  ASSERT_TRUE(kit::fltk::OpenDisplay());
  setenv("VIMBORC_FILE_DIALOG", "fltk", 1);
  for (double factor : {1.5, 2.0}) {
    SCOPED_TRACE(factor);
    const kit::fltk::Scale scale(factor);
    Real().UseScale(scale);
    SeenDialog seen;
    Fl::add_timeout(0.0, InspectDialog, &seen);
    kit::fltk::PickFile("Pick", "/", "");  // closed unanswered by InspectDialog
    Fl::remove_timeout(InspectDialog, &seen);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.w, scale.Pixel(490));
    EXPECT_EQ(seen.h, scale.Pixel(380));
    EXPECT_TRUE(seen.hints.flags & PMinSize);
    EXPECT_EQ(seen.hints.min_width, seen.w);
    EXPECT_EQ(seen.hints.min_height, seen.h);
    const bool capped = (seen.hints.flags & PMaxSize) != 0 && seen.hints.max_width > 0;
    EXPECT_TRUE(!capped || seen.hints.max_width > seen.w) << seen.hints.max_width;
    EXPECT_TRUE(seen.children_inside);
  }
  Real().UseScale(kit::fltk::Scale(1));
  unsetenv("VIMBORC_FILE_DIALOG");
}

TEST(WrapTextTest, LinesFitTheWidth) {
  ASSERT_TRUE(kit::fltk::OpenDisplay());
  fl_font(kit::fltk::Font(), kit::fltk::FontSize());
  const auto width = [](const char* text) { return static_cast<int>(std::ceil(fl_width(text))); };
  const struct {
    const char* text;
    int width;
    const char* wrapped;
  } cases[] = {
      {"xxxxxxxxxx", width("xxx"), "xxx\nxxx\nxxx\nx"},
      {"aa bb cc", width("aa bb"), "aa bb\ncc"},
      {"aa xxxxxxx", width("xxx"), "aa\nxxx\nxxx\nx"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", width("\xc3\xa9\xc3\xa9"),
       "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9\n\xc3\xa9"},
      {"one\n\ntwo three", width("two three"), "one\n\ntwo three"},
      {"wide", 1, "w\ni\nd\ne"},  // at least one character a line
  };
  for (const auto& c : cases) EXPECT_EQ(kit::fltk::WrapText(c.text, c.width), c.wrapped) << c.text;
}

// What an alert looked like while it was shown, and the event that then answered it.
struct ShownAlert {
  int event = 0;  // FL_KEYBOARD for Escape, or FL_CLOSE for the close box
  int height = 0;
  int screen_height = 0;
  bool scrolls = false;
};

void LookAndDismiss(void* data) {
  auto* seen = static_cast<ShownAlert*>(data);
  Fl_Window* alert = Fl::first_window();
  seen->height = alert->h();
  int x = 0;
  int y = 0;
  int w = 0;
  Fl::screen_work_area(x, y, w, seen->screen_height);
  for (int i = 0; i < alert->children(); ++i)
    seen->scrolls = seen->scrolls || dynamic_cast<Fl_Scroll*>(alert->child(i)) != nullptr;
  static std::string none;
  Fl::e_keysym = FL_Escape;
  Fl::e_state = 0;
  Fl::e_text = none.data();
  Fl::e_length = 0;
  Fl::handle(seen->event, alert);
}

// A text far taller than the screen keeps the alert within it and scrolls; a short one
// needs no scrolling. Escape and the close box both answer a one-button alert.
TEST(AlertDialogTest, StaysOnTheScreenAndAnswersEscapeAndTheCloseBox) {
  ASSERT_TRUE(kit::fltk::OpenDisplay());
  std::string tall;
  for (int i = 0; i < 200; ++i) tall += "line " + std::to_string(i) + "\n";
  const struct {
    std::string text;
    int event;
    bool scrolls;
  } cases[] = {{tall, FL_KEYBOARD, true}, {"Could not save /a/b: No space left.", FL_CLOSE, false}};
  for (const auto& c : cases) {
    ShownAlert seen;
    seen.event = c.event;
    Fl::add_timeout(0.0, LookAndDismiss, &seen);
    BAlert alert("", c.text.c_str(), "OK");
    EXPECT_EQ(Real().Go(alert), 0) << c.event;
    EXPECT_LE(seen.height, seen.screen_height);
    EXPECT_EQ(seen.scrolls, c.scrolls);
  }
}

// An alert of several buttons answers Escape and the close box with the button given
// Escape, not with its default one.
TEST(AlertDialogTest, EscapeAndTheCloseBoxPressTheEscapeButton) {
  ASSERT_TRUE(kit::fltk::OpenDisplay());
  for (const int event : {FL_KEYBOARD, FL_CLOSE}) {
    ShownAlert seen;
    seen.event = event;
    Fl::add_timeout(0.0, LookAndDismiss, &seen);
    BAlert alert("", "Lose them?", "Cancel", "Go on");
    alert.SetShortcut(0, B_ESCAPE);
    EXPECT_EQ(Real().Go(alert), 0) << event;
  }
}

// Changes still queued when the window closes are dropped without touching its views.
TEST_F(RealWindowTest, ClosingDropsTheWindowAndItsPendingChanges) {
  window->Show();
  ASSERT_NE(Real().WindowOf(*window), nullptr);
  text->SetText("queued");
  const BWindow* gone = window;
  window->Quit();
  kit::Jobs::Serve(app);
  EXPECT_EQ(Real().WindowOf(*gone), nullptr);
  EXPECT_EQ(Fl::first_window(), nullptr);
}

}  // namespace
