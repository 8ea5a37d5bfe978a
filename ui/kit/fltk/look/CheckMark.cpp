#include "ui/kit/fltk/look/CheckMark.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

#include "ui/kit/fltk/FltkRealization.h"

namespace kit::fltk {
namespace {

constexpr Fl_Boxtype kCheckBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 1);
// Two colours that mean "ticked" and "not ticked" to the drawer; the box is white inside.
constexpr Fl_Color kTicked = FL_FOREGROUND_COLOR;
constexpr Fl_Color kUnticked = FL_BACKGROUND2_COLOR;

// The tick: a short stroke down to the bottom third, a long one up to the top right, in
// the box's inside less a unit of room on every side.
void DrawTick(int x, int y, int w, int h) {
  const Scale& scale = DesktopScale();
  const int room = scale.Length(1);
  const int left = x + room;
  const int top = y + room;
  const int size = std::min(w, h) - 2 * room;
  if (size < 3) return;
  const int stroke = std::max(1, scale.Length(1.5));
  fl_line_style(FL_SOLID | FL_CAP_SQUARE | FL_JOIN_MITER, stroke);
  const int bottom = top + size - 1 - stroke / 2;
  const int knee = left + size / 3;
  fl_line(left + stroke / 2, top + size / 2, knee, bottom, left + size - 1 - stroke / 2,
          top + stroke / 2);
  fl_line_style(0);
}

void DrawCheckBox(int x, int y, int w, int h, Fl_Color c) {
  fl_draw_box(FL_THIN_DOWN_BOX, x, y, w, h, FL_BACKGROUND2_COLOR);
  if (c != kTicked) return;
  const int dx = Fl::box_dx(FL_THIN_DOWN_BOX);
  const int dy = Fl::box_dy(FL_THIN_DOWN_BOX);
  fl_color(FL_FOREGROUND_COLOR);
  DrawTick(x + dx, y + dy, w - Fl::box_dw(FL_THIN_DOWN_BOX), h - Fl::box_dh(FL_THIN_DOWN_BOX));
}

}  // namespace

// FLTK 1.3's check button draws any down box it does not know as its mark, in the colour
// its value selects; the tick of its own is drawn only for the standard boxes.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3,
              "the scaled mark relies on FLTK 1.3's check button drawing other boxes whole");
void UseScaledCheckMark(Fl_Button& button) {
  static const bool registered = [] {
    Fl::set_boxtype(kCheckBox, DrawCheckBox, 2, 2, 4, 4);
    return true;
  }();
  static_cast<void>(registered);
  button.down_box(kCheckBox);
  button.selection_color(kTicked);
  button.color(kUnticked);
}

}  // namespace kit::fltk
