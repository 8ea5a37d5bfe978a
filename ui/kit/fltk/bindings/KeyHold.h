#pragma once
// Keys typed ahead of the window's thread. An action whose outcome the window decides (a
// page turn, a press of a button, Enter, a pick in a menu) changes the screen only once the
// window's thread has applied it and its copies have come back; a key FLTK handed on
// meanwhile would go to the widget that had the focus before, on the page the user left.
// So from the moment such an action is sent until the window has applied it (kit::Settling,
// with sequenced acknowledgements), every key is held here; then they are handed on one at
// a time, in the order typed, each as if it had just been typed, and each may start a new
// wait before the next goes.
//
// Keys wait only on their way to one of the layer's windows. An alert takes them while it
// waits for its answer (the window's thread waits for it); once answered it takes no more,
// and the keys after the answer wait until the window has applied what the answer led to.
// A file dialog or an open menu, which the window's thread knows nothing of, takes them at
// once. Keys already held when one of those opens go to it first.
//
// This is the one place keys wait. Anything that must see a key as it is typed (an
// assistive technology's snoop) looks at it before Take.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/Settling.h"

class BWindow;
class Fl_Window;

namespace kit::fltk {

class KeyHold {
 public:
  // How a key goes on once it may: as the event filter hands on an event it does not hold.
  using Deliver = int (*)(int event, Fl_Window* window);
  explicit KeyHold(Deliver deliver);
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // Application thread, from the event filter: true when the event is a key, held here.
  bool Take(int event, Fl_Window* window);
  // The window was sent an action whose outcome it decides: keys wait until it has applied it.
  void Await(BWindow& window);
  // The window is closing; keys held go on to whichever window has the focus then, and
  // with `last` (no window is left) they are dropped.
  void Forget(const BWindow& window, bool last);
  // An alert is shown; `answered` says whether it has its answer yet. Closed pops it.
  void AlertShown(std::function<bool()> answered);
  void AlertClosed();
  // Keys are held, or a key typed now for the window with the focus would be.
  bool Holding() const;
  // FLTK's system handler (Fl::add_system_handler): a key the X server sent to a window
  // that is gone by the time it is read, which FLTK would drop, is sent on to the window
  // that has the focus now, and so through the hold like any other. That is what happens
  // to keys typed at once after the one that answers an alert.
  static int RedirectStrayKey(void* x_event, void* data);

 private:
  struct HeldKey {
    int key = 0;
    int original_key = 0;
    int state = 0;
    std::string text;
  };
  // A key for `window` waits: for an alert's answer to be followed, or for a window to answer.
  bool MustWait(const Fl_Window* window) const;
  // The window a key typed now goes to: the one with the focus.
  static Fl_Window* Target();
  // Keys go on one per turn of FLTK's loop, whichever loop runs then (an open menu's, an
  // alert's): a key handed on may open one.
  void Schedule();
  static void HandOnNext(void* self);
  void ArmBound();
  static void BoundReached(void* self);

  Deliver deliver_;
  kit::Settling settling_;
  std::deque<HeldKey> held_;
  std::vector<std::function<bool()>> alerts_;  // the alerts shown, innermost last
  bool scheduled_ = false;
};

}  // namespace kit::fltk
