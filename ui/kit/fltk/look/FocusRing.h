#pragma once
// The focus ring of buttons, check boxes and menu pop-ups. FLTK draws its own one pixel
// wide whatever the scale, and around a check box's whole frame, which runs far past its
// label; this one is as wide as one unit at the desktop's scale, and hugs a check box's
// mark and label. An entry shows its caret instead.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

namespace kit::fltk {

// The rectangle the ring goes round, in window coordinates.
struct RingArea {
  int x, y, w, h;
};

// Inside the widget's box, where FLTK draws its own ring.
RingArea InsideBox(const Fl_Widget& widget);
// Around a check box's mark and its label.
RingArea AroundMarkAndLabel(const Fl_Widget& box);
// Draws the ring round `area` while `widget` has the focus and focus is shown.
void DrawFocusRing(const Fl_Widget& widget, RingArea area);

// Runs a widget's own drawing without FLTK's ring, then draws this one.
template <class Draw>
void DrawWithFocusRing(const Fl_Widget& widget, RingArea area, Draw&& draw) {
  const bool shown = Fl::visible_focus() != 0;
  Fl::visible_focus(0);
  draw();
  Fl::visible_focus(shown ? 1 : 0);
  DrawFocusRing(widget, area);
}

// A button or check box of FLTK's kind W with this ring round Area(widget).
template <class W, RingArea (*Area)(const Fl_Widget&) = InsideBox>
class WithFocusRing : public W {
 public:
  using W::W;

 protected:
  void draw() override {
    DrawWithFocusRing(*this, Area(*this), [this] { W::draw(); });
  }
};

}  // namespace kit::fltk
