#pragma once
// The editor's windows for screen readers: AT-SPI through ATK. Start connects the bridge
// to the desktop's accessibility bus, when there is one; the realisation's loop then
// waits through Wait, which also serves the bridge's D-Bus traffic: GLib's main context
// runs inside the application thread's own loop, its descriptors watched by FLTK's wait,
// so no timer and no other thread ever touches a widget. Without a bus (no D-Bus session,
// or one that refuses) there is no bridge, nothing is said, and the loop waits as FLTK
// alone would.
#include <map>
#include <memory>
#include <vector>

#include <glib.h>

#include "Tree.h"

namespace kit::fltk::a11y {

class Bridge {
 public:
  // Application thread, once the display is open: the bridge, or none without a bus.
  static std::unique_ptr<Bridge> Start();
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // One wait of FLTK's loop, for an event, FLTK's wake-up or the bridge's D-Bus traffic
  // (or until GLib's next own source is due); the tree is brought up to date before and
  // after it, and the bridge's requests are answered after that.
  void Wait();

  // For ATK's hooks, which come as plain functions.
  AtkObject* Root() const;
  // The emission hooks ATK's listeners asked for, by the number handed out for each.
  struct Hook {
    guint signal;
    gulong id;
  };
  std::map<guint, Hook>& Hooks() { return hooks_; }

 private:
  Bridge();
  void WatchDescriptors(int count);

  Tree tree_;
  std::map<guint, Hook> hooks_;
  std::vector<GPollFD> polled_;
  std::vector<int> watched_;  // the descriptors FLTK watches for GLib
};

}  // namespace kit::fltk::a11y
