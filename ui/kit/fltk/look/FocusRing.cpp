#include "ui/kit/fltk/look/FocusRing.h"

#include <algorithm>

#include <FL/fl_draw.H>

#include "ui/kit/fltk/FltkRealization.h"

namespace kit::fltk {

RingArea InsideBox(const Fl_Widget& widget) {
  const Fl_Boxtype box = widget.box();
  const int inset = DesktopScale().Length(1);
  return {widget.x() + Fl::box_dx(box) + inset, widget.y() + Fl::box_dy(box) + inset,
          widget.w() - Fl::box_dw(box) - 2 * inset, widget.h() - Fl::box_dh(box) - 2 * inset};
}

// FLTK draws the mark as wide as the label's font, from the box's inner edge plus two
// pixels, and the label after it with the same gap on both sides.
RingArea AroundMarkAndLabel(const Fl_Widget& box) {
  const int gap = Fl::box_dx(box.box()) + 2;
  int label_w = 0;
  int label_h = 0;
  box.measure_label(label_w, label_h);
  const int margin = DesktopScale().Length(3);
  const int width = std::min(box.w(), box.labelsize() + 2 * gap + label_w + margin);
  return {box.x(), box.y(), width, box.h()};
}

void DrawFocusRing(const Fl_Widget& widget, RingArea area) {
  if (Fl::focus() != &widget || Fl::visible_focus() == 0) return;
  const int thickness = DesktopScale().Length(1);
  fl_color(fl_contrast(FL_BLACK, widget.color()));
  fl_line_style(FL_DOT, thickness);
  // A line of this thickness is centred on the path: the path runs half of it inside.
  const int half = thickness / 2;
  fl_rect(area.x + half, area.y + half, area.w - thickness + 1, area.h - thickness + 1);
  fl_line_style(0);
}

}  // namespace kit::fltk
