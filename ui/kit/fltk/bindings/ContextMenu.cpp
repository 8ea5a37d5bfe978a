#include "ui/kit/fltk/bindings/ContextMenu.h"

#include <algorithm>

#include <FL/Fl.H>

namespace kit::fltk {

ContextMenu* ContextMenu::open_ = nullptr;

const Fl_Menu_Item* ContextMenu::Run(const Fl_Menu_Item* items, int x, int y, Fl_Widget& owner) {
  ContextMenu menu(items, owner);
  ContextMenu* const outer = open_;
  open_ = &menu;
  const Fl_Menu_Item* picked = items->popup(x, y);
  open_ = outer;
  return picked;
}

const ContextMenu* ContextMenu::Open() { return open_; }

int ContextMenu::Count() const { return items_->size() - 1; }

// FLTK's pop-up stops at its first and last items, and goes to the last from none on Up.
void ContextMenu::Follow(int event) {
  if (open_ == nullptr) return;
  if (event == FL_PUSH || event == FL_DRAG || event == FL_MOVE) open_->highlight_ = -1;
  if (event != FL_KEYBOARD) return;
  const int count = open_->Count();
  int& at = open_->highlight_;
  if (Fl::event_key() == FL_Down) at = std::min(at + 1, count - 1);
  if (Fl::event_key() == FL_Up) at = at < 0 ? count - 1 : std::max(at - 1, 0);
}

}  // namespace kit::fltk
