#pragma once
// A context menu (a window's, a text field's) while FLTK runs it: which widget it belongs
// to, its items and the one the keyboard has highlighted, so that a screen reader can
// follow Up and Down in it as in a menu field's menu (MenuPopup).
#include <FL/Fl_Menu_Item.H>

class Fl_Widget;

namespace kit::fltk {

class ContextMenu {
 public:
  // Runs FLTK's pop-up of the items (up to the first without a text) at (x, y) in the
  // owner's window, and returns the item picked or none.
  static const Fl_Menu_Item* Run(const Fl_Menu_Item* items, int x, int y, Fl_Widget& owner);
  // The menu open now, or none.
  static const ContextMenu* Open();
  // From the event filter, for every event while one is open: follows Up and Down.
  static void Follow(int event);

  const Fl_Widget& Owner() const { return owner_; }
  const Fl_Menu_Item* Items() const { return items_; }
  int Count() const;
  // The item highlighted, or -1 when none is or the pointer may have moved it.
  int Highlighted() const { return highlight_; }

 private:
  ContextMenu(const Fl_Menu_Item* items, Fl_Widget& owner) : items_(items), owner_(owner) {}

  static ContextMenu* open_;
  const Fl_Menu_Item* items_;
  Fl_Widget& owner_;
  int highlight_ = -1;  // FLTK's pop-up opens with no item highlighted
};

}  // namespace kit::fltk
