#include "ui/kit/fltk/bindings/AlertDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/look/WrapText.h"

namespace kit::fltk {
namespace {

// The dialog's measures in units; the constructor turns them into pixels at its scale.
struct Measures {
  int width, margin, button_height, button_gap, narrowest_button, button_padding, arrow,
      frame_room;

  explicit Measures(Scale scale)
      : width(scale.Length(360)),
        margin(scale.Length(12)),
        button_height(scale.Length(24)),
        button_gap(scale.Length(8)),
        narrowest_button(scale.Length(70)),
        button_padding(scale.Length(20)),
        arrow(scale.Length(16)),
        frame_room(scale.Length(40)) {}
};

bool IsEnter() {
  return (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
         Fl::event_state(FL_CTRL | FL_ALT | FL_META | FL_SHIFT) == 0;
}

// Presses and drags of the other mouse buttons stop at the alert's edge. Enter, which a
// focused button declines (it takes Space), presses that button here, before the default
// button could take it as its shortcut.
class AlertWindow : public Fl_Window {
 public:
  AlertWindow(int w, int h) : Fl_Window(w, h) {}
  int handle(int event) override {
    const bool mouse = event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE;
    if (mouse && Fl::event_button() != FL_LEFT_MOUSE) return 1;
    if (event == FL_KEYBOARD && IsEnter()) {
      auto* focused = dynamic_cast<Fl_Button*>(Fl::focus());
      if (focused != nullptr && focused->window() == this) {
        focused->do_callback();
        return 1;
      }
    }
    return Fl_Window::handle(event);
  }
};

int TextHeight(const std::string& wrapped) {
  fl_font(Font(), FontSize());
  int w = 0;
  int h = 0;
  fl_measure(wrapped.c_str(), w, h, 0);
  return h;
}

// The default button also draws FLTK's return arrow at its right.
int ButtonWidth(const char* label, bool is_default, const Measures& m) {
  fl_font(Font(), FontSize());
  const int text = static_cast<int>(std::ceil(fl_width(label))) + m.button_padding;
  return std::max(m.narrowest_button, text + (is_default ? m.arrow : 0));
}

// The height the alert may take: the screen's work area less room for a window frame.
int TallestAlert(const Measures& m) {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  Fl::screen_work_area(x, y, w, h);
  return std::max(h - m.frame_room, 3 * m.margin + 2 * m.button_height);
}

// Adds the text, wrapped to the alert's width, in a scrolling area when it is taller than
// `room`; returns the height it takes.
int AddText(const char* text, int room, const Measures& m) {
  fl_font(Font(), FontSize());
  int width = m.width - 2 * m.margin;
  std::string wrapped = WrapText(text, width);
  int height = TextHeight(wrapped);
  Fl_Scroll* scroll = nullptr;  // owned by the current group
  if (height > room) {
    scroll = new Fl_Scroll(m.margin, m.margin, width, room);
    scroll->box(FL_NO_BOX);
    scroll->type(Fl_Scroll::VERTICAL);
    width -= Fl::scrollbar_size() + m.button_gap;
    wrapped = WrapText(text, width);
    height = TextHeight(wrapped);
  }
  auto* box = new Fl_Box(FL_NO_BOX, m.margin, m.margin, width, height, nullptr);
  box->copy_label(wrapped.c_str());
  Style(*box);
  box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP);
  if (scroll == nullptr) return height;
  scroll->end();
  return room;
}

// The name a screen reader gives the alert, and its window's icon: its title, or its kind.
const char* ShortName(const BAlert& alert) {
  if (alert.Title() != nullptr && alert.Title()[0] != '\0') return alert.Title();
  switch (alert.Type()) {
    case B_WARNING_ALERT:
      return "Warning";
    case B_STOP_ALERT:
      return "Error";
    default:
      return "Information";
  }
}

// The window manager keeps the alert over the window it belongs to and offers no more than
// a dialog's buttons on its frame. The properties are set in the same batch of requests as
// the window's mapping, which the window manager reads only after.
void MarkAsDialog(Fl_Window& alert, Fl_Window* owner) {
  const Atom type = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(fl_display, fl_xid(&alert), type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  if (owner != nullptr && owner->shown() != 0)
    XSetTransientForHint(fl_display, fl_xid(&alert), fl_xid(owner));
}

}  // namespace

AlertDialog::AlertDialog(const BAlert& alert) : escape_(alert.EscapeButton()) {
  const Measures m(DesktopScale());
  const int chrome = 3 * m.margin + m.button_height;
  const int tallest = TallestAlert(m);
  window_ = std::make_unique<AlertWindow>(m.width, tallest);
  window_->copy_label(alert.Title());
  window_->iconlabel(ShortName(alert));
  window_->box(FL_UP_BOX);  // an edge of its own, for a screen without a window manager
  window_->callback(Dismissed, this);
  const int height = chrome + AddText(alert.Text(), tallest - chrome, m);
  window_->size(m.width, height);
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

// The loop sleeps until an event or the doorbell wakes it: there is no timer.
int32 AlertDialog::Run(const std::function<void()>& each_turn) {
  Fl_Window* const over = Fl::first_window();
  Fl_Widget_Tracker focused(Fl::focus());
  Place();
  window_->show();
  MarkAsDialog(*window_, over);
  if (!buttons_.empty()) buttons_.back()->take_focus();
  while (answer_ < 0 && !buttons_.empty()) {
    WaitForInput();
    each_turn();
  }
  // The control that had the focus before has it back, unless the editor moved it out of
  // the alert meanwhile; FLTK would give it to the first control that takes it.
  const Fl_Widget* last = Fl::focus();
  const bool kept = last == nullptr || last->top_window() == window_.get();
  GiveKeyboardBack(over);
  window_->hide();
  if (kept && focused.exists() && focused.widget()->visible_r() != 0)
    KitWindow::GiveFocus(*focused.widget());
  return answer_;
}

// Before the alert goes, the keyboard goes back to the window it was shown over, while the
// alert still has it: keys typed at once after the answer then reach that window, where
// else the X server would send them wherever its focus falls meanwhile (nowhere, or a
// window manager's frame) and they would be lost.
void AlertDialog::GiveKeyboardBack(const Fl_Window* over) {
  for (Fl_Window* shown = Fl::first_window(); shown != nullptr; shown = Fl::next_window(shown)) {
    if (shown != over || shown == window_.get()) continue;
    if (fl_xid(shown) != 0)
      XSetInputFocus(fl_display, fl_xid(shown), RevertToParent, fl_event_time);
    return;
  }
}

// Centred over the window shown last, or on the screen when there is none; kept on the
// screen.
void AlertDialog::Place() {
  const Fl_Window* over = Fl::first_window();
  const int x = over != nullptr ? over->x() : 0;
  const int y = over != nullptr ? over->y() : 0;
  const int w = over != nullptr ? over->w() : Fl::w();
  const int h = over != nullptr ? over->h() : Fl::h();
  int sx = 0;
  int sy = 0;
  int sw = 0;
  int sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int left = std::clamp(x + (w - window_->w()) / 2, sx, std::max(sx, sx + sw - window_->w()));
  const int top = std::clamp(y + (h - window_->h()) / 2, sy, std::max(sy, sy + sh - window_->h()));
  window_->position(left, top);
}

void AlertDialog::Pressed(Fl_Widget* widget, void* dialog) {
  auto* self = static_cast<AlertDialog*>(dialog);
  const auto found = std::find(self->buttons_.begin(), self->buttons_.end(), widget);
  if (found != self->buttons_.end()) self->answer_ = static_cast<int32>(found - self->buttons_.begin());
}

// Escape and the close box: the alert's escape button, if it has one.
void AlertDialog::Dismissed(Fl_Widget*, void* dialog) {
  auto* self = static_cast<AlertDialog*>(dialog);
  if (self->escape_ >= 0) self->answer_ = self->escape_;
}

}  // namespace kit::fltk
