#include "ui/kit/fltk/bindings/MenuPopup.h"

#include <algorithm>
#include <cctype>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "ui/kit/fltk/look/FocusRing.h"

namespace kit::fltk {
namespace {

bool NoModifiers(int allowed = 0) {
  return (Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META) & ~allowed) == 0;
}

// Space is FLTK's own; Down and Alt+Down are added.
bool IsOpenKey() {
  const int key = Fl::event_key();
  if (key == FL_Down) return NoModifiers(FL_ALT);
  return key == ' ' && NoModifiers();
}

// The letter or digit a key typed, or 0.
char TypedCharacter() {
  if (!NoModifiers(FL_SHIFT) || Fl::event_length() != 1) return 0;
  const char typed = Fl::event_text()[0];
  return std::isalnum(static_cast<unsigned char>(typed)) != 0 ? typed : 0;
}

// The key reaches the open menu as if it had been typed.
void SendKey(int key, Fl_Window* window) {
  const int saved_key = Fl::e_keysym;
  const int saved_state = Fl::e_state;
  char* const saved_text = Fl::e_text;
  const int saved_length = Fl::e_length;
  static char none[] = "";
  Fl::e_keysym = key;
  Fl::e_state = 0;
  Fl::e_text = none;
  Fl::e_length = 0;
  Fl::handle_(FL_KEYBOARD, window);
  Fl::e_keysym = saved_key;
  Fl::e_state = saved_state;
  Fl::e_text = saved_text;
  Fl::e_length = saved_length;
}

}  // namespace

MenuPopup* MenuPopup::open_ = nullptr;

MenuPopup::MenuPopup(int x, int y, int w, int h) : Fl_Menu_Button(x, y, w, h) {}

// FLTK's button opens its menu from its own handling of a click and runs it to its end
// there; a key that opens it here does the same.
int MenuPopup::handle(int event) {
  const bool by_key = event == FL_KEYBOARD && IsOpenKey();
  if (!by_key && event != FL_PUSH && event != FL_SHORTCUT) return Fl_Menu_Button::handle(event);
  MenuPopup* const outer = open_;
  open_ = this;
  highlight_ = -1;  // a shortcut opens FLTK's pull-down with no item highlighted
  known_ = true;
  int used = 1;
  if (by_key) {
    OpenByKey();
  } else if (event == FL_PUSH) {
    if (Fl::visible_focus()) Fl::focus(this);
    OpenAtPointer();
  } else {
    used = Fl_Menu_Button::handle(event);
  }
  open_ = outer;
  return used;
}

// FLTK's button drops its menu below itself; a click opens it with the marked item under
// the pointer instead, so that a click and release keep the choice, as the desktop's menu
// fields do.
void MenuPopup::OpenAtPointer() {
  redraw();
  Fl_Widget_Tracker alive(this);
  const Fl_Menu_Item* marked = Marked();
  highlight_ = IndexOf(marked);
  const Fl_Menu_Item* chosen = menu()->popup(Fl::event_x(), Fl::event_y(), nullptr, marked, this);
  if (!alive.exists()) return;
  picked(chosen);
  redraw();
}

void MenuPopup::OpenByKey() {
  redraw();
  Fl_Widget_Tracker alive(this);
  const Fl_Menu_Item* marked = Marked();
  highlight_ = IndexOf(marked);
  const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), marked, this);
  if (!alive.exists()) return;
  picked(chosen);
  redraw();
}

const Fl_Menu_Item* MenuPopup::Marked() const {
  for (int i = 0; i < CountItems(); ++i)
    if (menu()[i].value() != 0) return &menu()[i];
  return nullptr;
}

int MenuPopup::IndexOf(const Fl_Menu_Item* item) const {
  return item != nullptr ? static_cast<int>(item - menu()) : -1;
}

const MenuPopup* MenuPopup::Open() { return open_; }

void MenuPopup::OpenMenu() {
  if (open_ != nullptr || active_r() == 0) return;
  open_ = this;
  known_ = true;
  OpenByKey();
  open_ = nullptr;
}

int MenuPopup::Highlighted() const { return known_ ? highlight_ : -1; }

void MenuPopup::draw() {
  DrawWithFocusRing(*this, InsideBox(*this), [this] { Fl_Menu_Button::draw(); });
}

bool MenuPopup::OfferKey(int event, Fl_Window* window) {
  MenuPopup* const self = open_;
  if (self == nullptr) return false;
  if (event == FL_PUSH || event == FL_DRAG || event == FL_MOVE) self->known_ = false;
  if (event != FL_KEYBOARD) return false;
  const int count = self->CountItems();
  switch (Fl::event_key()) {
    case FL_Down:  // FLTK's menu stops at the last item
      self->highlight_ = std::min(self->highlight_ + 1, count - 1);
      return false;
    case FL_Up:  // and at the first, but goes to the last from none
      self->highlight_ = self->highlight_ < 0 ? count - 1 : std::max(self->highlight_ - 1, 0);
      return false;
    case FL_Tab:
      self->known_ = false;
      return false;
    default:
      break;
  }
  const char typed = TypedCharacter();
  if (typed == 0) return false;
  const int from = self->known_ ? self->highlight_ : -1;
  const int next = self->NextStartingWith(typed, from);
  if (next >= 0) self->Highlight(next, window);
  return true;
}

int MenuPopup::NextStartingWith(char typed, int from) const {
  const int count = CountItems();
  const int wanted = std::tolower(static_cast<unsigned char>(typed));
  for (int k = 1; k <= count; ++k) {
    const int index = (from + k + count) % count;
    const char* label = menu()[index].label();
    while (label != nullptr && *label == ' ') ++label;
    if (label != nullptr && std::tolower(static_cast<unsigned char>(*label)) == wanted)
      return index;
  }
  return -1;
}

int MenuPopup::CountItems() const { return menu() != nullptr ? menu()->size() - 1 : 0; }

// Up as many times as there are items always ends on the first item, whatever was
// highlighted (none included): FLTK's menu stops there.
void MenuPopup::Highlight(int index, Fl_Window* window) {
  const int count = CountItems();
  for (int k = 0; k < count; ++k) SendKey(FL_Up, window);
  for (int k = 0; k < index; ++k) SendKey(FL_Down, window);
  highlight_ = index;
  known_ = true;
}

}  // namespace kit::fltk
