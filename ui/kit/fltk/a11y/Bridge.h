#pragma once
// The editor's windows for screen readers: AT-SPI through ATK. Start connects the bridge
// to the desktop's accessibility bus, when there is one, and from then on serves it inside
// every turn of FLTK's loop, the nested ones of a menu, a dialog or an alert included:
// GLib's main context runs in the application thread, its descriptors watched by FLTK's
// wait and its own timeouts kept as FLTK's, so no other thread ever touches a widget and
// nothing turns while nothing happens. The keys the window receives are offered to the
// screen reader first, and those it takes go no further. Without a bus (no D-Bus session,
// or one that refuses) there is no bridge, nothing is said, and the loop waits as FLTK
// alone would.
#include <map>
#include <memory>
#include <vector>

#include <atk/atk.h>
#include <glib.h>

#include "ui/kit/fltk/a11y/Tree.h"

namespace kit::fltk::a11y {

class Bridge {
 public:
  // Application thread, once the display is open: the bridge, or none without a bus.
  static std::unique_ptr<Bridge> Start();
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // One wait of FLTK's loop; the bridge is served inside it as inside any other.
  void Wait();

  // For ATK's hooks, which come as plain functions.
  AtkObject* Root() const;
  // The emission hooks ATK's listeners asked for, by the number handed out for each.
  struct Hook {
    guint signal;
    gulong id;
  };
  std::map<guint, Hook>& Hooks() { return hooks_; }
  // The screen reader's key listeners, by the number handed out for each.
  struct KeyListener {
    AtkKeySnoopFunc listener;
    gpointer data;
  };
  std::map<guint, KeyListener>& KeyListeners() { return key_listeners_; }

 private:
  Bridge();
  // Brings the tree up to date, then dispatches what GLib has ready and notes what it
  // waits for next: its descriptors and its next timeout.
  void Serve();
  void Watch(const std::vector<GPollFD>& polled, gint count);
  void Time(gint timeout);
  // Offers a key press or release to the listeners; true when one of them took it.
  bool Snoop(const void* x_event);
  static void Check(void* bridge);
  static void Ready(int fd, void* bridge);
  static void TimedOut(void* bridge);
  static int SystemEvent(void* x_event, void* bridge);

  Tree tree_;
  std::map<guint, Hook> hooks_;
  std::map<guint, KeyListener> key_listeners_;
  std::vector<GPollFD> polled_;
  std::vector<std::pair<int, int>> watched_;  // the descriptors FLTK watches for GLib, and how
  bool serving_ = false;  // GLib's dispatch may run a nested loop: it is not entered twice
};

}  // namespace kit::fltk::a11y
