#pragma once
// The pop-up of a menu field. Besides a click and Space, Down and Alt+Down open it, as the
// desktop's combo boxes do. While its menu is open, FLTK's menu moves on Up and Down, picks
// on Enter and Space and closes on Escape; a typed letter or digit moves to the next item
// that begins with it (its leading blanks aside, either case), which FLTK's menu cannot do
// by itself: the event filter hands such keys to OfferKey first.
#include <FL/Fl_Menu_Button.H>

class Fl_Window;

namespace kit::fltk {

class MenuPopup : public Fl_Menu_Button {
 public:
  MenuPopup(int x, int y, int w, int h);

  int handle(int event) override;
  void draw() override;  // with the focus ring of FocusRing.h

  // Application thread, from the event filter, for every event that comes while one of
  // these pop-ups has its menu open: true when it took the event. `window` is the window
  // the event came to.
  static bool OfferKey(int event, Fl_Window* window);
  // The pop-up whose menu is open, or none; and the item its menu highlights, or -1 when
  // none is or the pointer may have moved it.
  static const MenuPopup* Open();
  // Opens the menu as a key does and runs it to its end, as an assistive program's
  // action asks.
  void OpenMenu();
  int Highlighted() const;

 private:
  // The next item after `from` (going round) whose label begins with `typed`, or -1.
  int NextStartingWith(char typed, int from) const;
  int CountItems() const;
  void OpenAtPointer();
  // A key opens the menu over the field with the marked item highlighted, as a click does
  // under the pointer, so that Down goes on from it.
  void OpenByKey();
  const Fl_Menu_Item* Marked() const;
  int IndexOf(const Fl_Menu_Item* item) const;
  // Highlights the item by handing FLTK's menu the keys that lead there from its top.
  void Highlight(int index, Fl_Window* window);

  static MenuPopup* open_;  // the pop-up whose menu is open, or none
  int highlight_ = -1;      // the item highlighted in the open menu, or -1 for none
  bool known_ = true;       // false once the pointer may have moved the highlight
};

}  // namespace kit::fltk
