#include "AlertDialog.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "FltkRealization.h"
#include "Look.h"

namespace kit::fltk {
namespace {

constexpr double kLongestWait = 0.25;

// The dialog's measures in units; the constructor turns them into pixels at its scale.
struct Measures {
  int width, margin, button_height, button_gap, narrowest_button, button_padding, arrow;

  explicit Measures(Scale scale)
      : width(scale.Length(360)),
        margin(scale.Length(12)),
        button_height(scale.Length(24)),
        button_gap(scale.Length(8)),
        narrowest_button(scale.Length(70)),
        button_padding(scale.Length(20)),
        arrow(scale.Length(16)) {}
};

int TextHeight(const char* text, const Measures& m) {
  fl_font(Font(), FontSize());
  int w = m.width - 2 * m.margin;  // a width given to fl_measure makes it wrap
  int h = 0;
  fl_measure(text, w, h, 0);
  return h;
}

// The default button also draws FLTK's return arrow at its right.
int ButtonWidth(const char* label, bool is_default, const Measures& m) {
  fl_font(Font(), FontSize());
  const int text = static_cast<int>(std::ceil(fl_width(label))) + m.button_padding;
  return std::max(m.narrowest_button, text + (is_default ? m.arrow : 0));
}

}  // namespace

AlertDialog::AlertDialog(const BAlert& alert) {
  const Measures m(DesktopScale());
  const int text_height = TextHeight(alert.Text(), m);
  const int height = 3 * m.margin + text_height + m.button_height;
  window_ = std::make_unique<Fl_Window>(m.width, height);
  window_->copy_label(alert.Title());
  window_->box(FL_UP_BOX);  // an edge of its own: no window manager may frame it
  window_->callback(Ignore, this);
  auto* text =
      new Fl_Box(FL_NO_BOX, m.margin, m.margin, m.width - 2 * m.margin, text_height, nullptr);
  text->copy_label(alert.Text());
  Style(*text);
  text->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
  // The buttons are laid out from the right edge leftwards; the last one is the default.
  int right = m.width - m.margin;
  const int top = height - m.margin - m.button_height;
  buttons_.resize(static_cast<size_t>(alert.CountButtons()));
  for (int32 i = alert.CountButtons() - 1; i >= 0; --i) {
    const char* label = alert.ButtonLabel(i);
    const bool is_default = i == alert.CountButtons() - 1;
    const int width = ButtonWidth(label, is_default, m);
    right -= width;
    Fl_Button* button = is_default
                            ? new Fl_Return_Button(right, top, width, m.button_height)
                            : new Fl_Button(right, top, width, m.button_height);
    button->copy_label(label);
    Style(*button);
    button->callback(Pressed, this);
    buttons_[static_cast<size_t>(i)] = button;
    right -= m.button_gap;
  }
  window_->end();
  window_->set_modal();
}

AlertDialog::~AlertDialog() = default;

int32 AlertDialog::Run(const std::function<void()>& each_turn) {
  Place();
  window_->show();
  if (!buttons_.empty()) buttons_.back()->take_focus();
  while (answer_ < 0 && !buttons_.empty()) {
    Fl::wait(kLongestWait);
    each_turn();
  }
  window_->hide();
  return answer_;
}

// Centred over the window shown last, or on the screen when there is none.
void AlertDialog::Place() {
  const Fl_Window* over = Fl::first_window();
  const int x = over != nullptr ? over->x() : 0;
  const int y = over != nullptr ? over->y() : 0;
  const int w = over != nullptr ? over->w() : Fl::w();
  const int h = over != nullptr ? over->h() : Fl::h();
  window_->position(x + (w - window_->w()) / 2, y + (h - window_->h()) / 2);
}

void AlertDialog::Pressed(Fl_Widget* widget, void* dialog) {
  auto* self = static_cast<AlertDialog*>(dialog);
  const auto found = std::find(self->buttons_.begin(), self->buttons_.end(), widget);
  if (found != self->buttons_.end()) self->answer_ = static_cast<int32>(found - self->buttons_.begin());
}

void AlertDialog::Ignore(Fl_Widget*, void*) {}

}  // namespace kit::fltk
