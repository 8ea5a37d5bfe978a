// Where the scale comes from, and how frames in units become pixels. Plain functions: no
// X server is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/scale/Placement.h"
#include "ui/kit/fltk/scale/ScaleChoice.h"

namespace {

using kit::fltk::Area;
using kit::fltk::Box;
using kit::fltk::kFrameRoomHigh;
using kit::fltk::kFrameRoomWide;
using kit::fltk::PlaceWindow;
using kit::fltk::Placement;
using kit::fltk::ChooseScale;
using kit::fltk::Scale;
using kit::fltk::XftDpiOf;

// The resource string as a desktop loads it with xrdb: one "name:\tvalue" line each.
constexpr const char* kDesktop = "Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n";

TEST(ScaleChoiceTest, TheFirstGoodSourceWinsAndEachBadOneIsReported) {
  const struct {
    const char* what;
    const char* own;
    const char* gdk;
    const char* resources;
    double factor;
    std::vector<std::string> complaints;
  } cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, 1.0, {}},
      {"own decimal", "1.5", "3", kDesktop, 1.5, {}},
      {"own with blanks", " 2.25 ", nullptr, nullptr, 2.25, {}},
      {"empty own counts as unset", "", "2", kDesktop, 2.0, {}},
      {"whole GDK_SCALE", nullptr, "3", kDesktop, 3.0, {}},
      {"empty GDK_SCALE counts as unset", nullptr, "", kDesktop, 1.5, {}},
      {"resource alone", nullptr, nullptr, kDesktop, 1.5, {}},
      {"resource with a fraction", nullptr, nullptr, "Xft.dpi: 120.0", 1.25, {}},
      {"resource without Xft.dpi", nullptr, nullptr, "Xft.dpix:\t192\n*dpi:\t192\n", 1.0, {}},
      {"empty resource counts as unset", nullptr, nullptr, "Xft.dpi:\n", 1.0, {}},
      {"own not a number", "big", "2", nullptr, 2.0,
       {"ignoring VIMBORC_SCALE \"big\": not a number above zero"}},
      {"own with a decimal comma", "1,5", nullptr, nullptr, 1.0,
       {"ignoring VIMBORC_SCALE \"1,5\": not a number above zero"}},
      {"own zero", "0", "2", nullptr, 2.0,
       {"ignoring VIMBORC_SCALE \"0\": not a number above zero"}},
      {"own negative", "-2", nullptr, kDesktop, 1.5,
       {"ignoring VIMBORC_SCALE \"-2\": not a number above zero"}},
      {"own not finite", "inf", nullptr, nullptr, 1.0,
       {"ignoring VIMBORC_SCALE \"inf\": not a number above zero"}},
      {"GDK_SCALE with a fraction", nullptr, "1.5", kDesktop, 1.5,
       {"ignoring GDK_SCALE \"1.5\": not a whole number above zero"}},
      {"GDK_SCALE zero", nullptr, "0", nullptr, 1.0,
       {"ignoring GDK_SCALE \"0\": not a whole number above zero"}},
      {"every source bad", "x", "-1", "Xft.dpi:\tnone\n", 1.0,
       {"ignoring VIMBORC_SCALE \"x\": not a number above zero",
        "ignoring GDK_SCALE \"-1\": not a whole number above zero",
        "ignoring the X resource Xft.dpi \"none\": not a number above zero"}},
      {"a line break in a value stays out of the report", "1\n5", nullptr, nullptr, 1.0,
       {"ignoring VIMBORC_SCALE \"1?5\": not a number above zero"}},
      {"clamped below", "0.5", "2", nullptr, 1.0, {}},
      {"clamped above", nullptr, "8", nullptr, 4.0, {}},
      {"resource clamped below", nullptr, nullptr, "Xft.dpi:\t72\n", 1.0, {}},
      {"resource clamped above", nullptr, nullptr, "Xft.dpi:\t960\n", 4.0, {}},
  };
  for (const auto& c : cases) {
    const auto choice = ChooseScale({c.own, c.gdk, c.resources});
    EXPECT_DOUBLE_EQ(choice.scale.Factor(), c.factor) << c.what;
    EXPECT_EQ(choice.complaints, c.complaints) << c.what;
  }
}

TEST(ScaleChoiceTest, XftDpiIsFoundAmongOtherResources) {
  EXPECT_EQ(XftDpiOf(kDesktop), "144");
  EXPECT_EQ(XftDpiOf("Xft.dpi :  192  \n"), "192");
  EXPECT_EQ(XftDpiOf("Xft.dpi:\t192"), "192");  // the last line needs no line break
  EXPECT_EQ(XftDpiOf("Xcursor.size:\t24\n"), "");
  EXPECT_EQ(XftDpiOf(nullptr), "");
}

// A frame's edges in their exclusive form, rounded half up, each once: 481 units across
// make 722 pixels at 1.5, and the window's content is 962 x 802 at 2.
TEST(BoxTest, EdgesAreScaledFromTheirPlaceInTheWindow) {
  const struct {
    double factor;
    BRect frame;
    BPoint origin;
    int x, y, w, h;
  } cases[] = {
      {1.0, BRect(0, 0, 480, 400), BPoint(0, 0), 0, 0, 481, 401},
      {1.5, BRect(0, 0, 480, 400), BPoint(0, 0), 0, 0, 722, 602},
      {2.0, BRect(0, 0, 480, 400), BPoint(0, 0), 0, 0, 962, 802},
      // An entry's label on a page whose origin is (15, 39): 35 units make 52.5 pixels,
      // rounded up to 53, and not 23 + 30 from rounding the origin and the frame apart.
      {1.5, BRect(20, 20, 426, 40), BPoint(15, 39), 53, 89, 610, 31},
      {1.25, BRect(0.5, 0, 9.5, 0), BPoint(0, 0), 1, 0, 12, 1},
  };
  for (const auto& c : cases) {
    const Box box = Box::Of(c.frame, c.origin, Scale(c.factor));
    EXPECT_EQ(box.x, c.x) << c.factor;
    EXPECT_EQ(box.y, c.y) << c.factor;
    EXPECT_EQ(box.w, c.w) << c.factor;
    EXPECT_EQ(box.h, c.h) << c.factor;
  }
}

// Rows and dividers line up: wherever two frames meet in units, or a divider splits one,
// the pixels meet too, with no gap and no overlap, at every scale.
TEST(BoxTest, FramesThatMeetInUnitsMeetInPixels) {
  for (const double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
    const Scale scale(factor);
    for (float left = 0; left < 40; left += 1) {
      for (const BPoint origin : {BPoint(0, 0), BPoint(15, 39), BPoint(5.5f, 7)}) {
        const Box first = Box::Of(BRect(left, left, left + 20, left + 20), origin, scale);
        const Box next = Box::Of(BRect(left + 21, left + 21, left + 30, left + 30), origin, scale);
        EXPECT_EQ(first.x + first.w, next.x) << factor << " at " << left;
        EXPECT_EQ(first.y + first.h, next.y) << factor << " at " << left;
        // A divider of 7 units in the first frame ends where a frame 7 units further
        // right would begin.
        const Box beyond = Box::Of(BRect(left + 7, left, left + 20, left + 20), origin, scale);
        EXPECT_EQ(first.x + first.Divide(7), beyond.x) << factor << " at " << left;
      }
    }
  }
}

TEST(BoxTest, ADividerStaysWithinItsBox) {
  const Box box = Box::Of(BRect(10, 0, 109, 20), BPoint(0, 0), Scale(2));
  EXPECT_EQ(box.Divide(-5), 0);
  EXPECT_EQ(box.Divide(50), 100);
  EXPECT_EQ(box.Divide(500), box.w);
}

// The editor's window (481 x 401 units at 300,200) on screens and work areas of several
// sizes: it keeps its place where it fits there, else lies wholly in the area with room for
// a frame, and takes a smaller scale (never below 1) only where the area is too small.
TEST(PlacementTest, TheWindowLiesWhollyInTheWorkArea) {
  const BRect editor(300, 200, 780, 600);
  const struct {
    const char* what;
    double desktop;
    Area area;
    double scale;
    int x, y;
  } cases[] = {
      {"fits where it asks", 1.0, {0, 0, 1366, 768}, 1.0, 300, 200},
      {"moved up on 800 x 600", 1.0, {0, 0, 800, 600}, 1.0, 300, 600 - 401 - kFrameRoomHigh},
      {"moved left and up at 1.5", 1.5, {0, 0, 1366, 768}, 1.5, 300, 768 - 602 - kFrameRoomHigh},
      {"scale 2 too tall for 1366 x 768", 2.0, {0, 0, 1366, 768}, 1.81, 300, 768 - 726 - 40},
      {"scale 1.5 too tall for 800 x 600", 1.5, {0, 0, 800, 600}, 1.39, 800 - 669 - 10, 600 - 557 - 40},
      {"a panel above: the area starts below it", 1.0, {0, 30, 800, 570}, 1.0, 300,
       30 + 570 - 401 - kFrameRoomHigh},
      {"never below scale 1", 1.0, {0, 0, 320, 240}, 1.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Placement place = PlaceWindow(editor, Scale(c.desktop), c.area);
    EXPECT_DOUBLE_EQ(place.scale.Factor(), c.scale);
    EXPECT_EQ(place.scaled_down, c.scale < c.desktop);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    const Box size = Box::Of(BRect(0, 0, 480, 400), BPoint(0, 0), place.scale);
    if (c.scale > 1.0 || size.w + kFrameRoomWide <= c.area.w) {
      EXPECT_LE(place.x + size.w + kFrameRoomWide, c.area.x + c.area.w);
      EXPECT_LE(place.y + size.h + kFrameRoomHigh, c.area.y + c.area.h);
    }
  }
}

}  // namespace
