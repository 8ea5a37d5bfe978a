#include "ui/kit/fltk/look/LiteralLabel.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

namespace kit::fltk {
namespace {

// Menus and buttons switch shortcut underlining on around their labels; this type never
// underlines, so it switches it off for its own drawing and restores the caller's state.
class NoShortcutMarks {
 public:
  NoShortcutMarks() : saved_(fl_draw_shortcut) { fl_draw_shortcut = 0; }
  ~NoShortcutMarks() { fl_draw_shortcut = saved_; }
  NoShortcutMarks(const NoShortcutMarks&) = delete;
  NoShortcutMarks& operator=(const NoShortcutMarks&) = delete;

 private:
  char saved_;
};

void Draw(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  NoShortcutMarks literal;
  fl_font(label->font, label->size);
  fl_color(label->color);
  fl_draw(label->value, x, y, w, h, align, label->image, 0);
}

void Measure(const Fl_Label* label, int& w, int& h) {
  NoShortcutMarks literal;
  fl_font(label->font, label->size);
  fl_measure(label->value, w, h, 0);
}

// FLTK pads a tab's label by a fixed 10 pixels, right for text 10 pixels high; a larger
// text asks for the rest of a padding as wide as it is high.
void MeasureTab(const Fl_Label* label, int& w, int& h) {
  constexpr int kFltkPadding = 10;
  Measure(label, w, h);
  if (label->size > kFltkPadding) w += label->size - kFltkPadding;
}

}  // namespace

Fl_Labeltype TabLabel() {
  static const Fl_Labeltype type = [] {
    const auto tab = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);
    Fl::set_labeltype(tab, Draw, MeasureTab);
    return tab;
  }();
  return type;
}

Fl_Labeltype LiteralLabel() {
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(FL_FREE_LABELTYPE, Draw, Measure);
    return FL_FREE_LABELTYPE;
  }();
  return type;
}

}  // namespace kit::fltk
