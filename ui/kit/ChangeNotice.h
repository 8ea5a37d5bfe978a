#pragma once
// Internal to the layer: tells the realisation what a view shows now, so that the screen
// follows the model. Called by the thread that changed the view (its window's thread, or
// one holding the window's lock); the copy travels to the application thread as a job.
class BView;
class BWindow;

namespace kit {

class ChangeNotice {
 public:
  // Hands the realisation a copy of what the view shows, unless the view is not on screen
  // (its window not shown) or the change is user input the screen already shows.
  // `focus_moved`: code gave the view the focus, which the screen's focus follows.
  static void Send(BView& view, bool focus_moved = false);

  // While one lives, changes made to the window's views are user input that the widgets
  // already show, and Send stays silent for them. Only the window's thread makes one.
  class Quiet {
   public:
    explicit Quiet(BWindow& window);
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    BWindow& window_;
  };

  // While one lives, a focus that code gives in the window is one a key moved (a page
  // key): the copy says so. Only the window's thread makes one.
  class ByKey {
   public:
    explicit ByKey(BWindow& window);
    ~ByKey();
    ByKey(const ByKey&) = delete;
    ByKey& operator=(const ByKey&) = delete;

   private:
    BWindow& window_;
  };
};

}  // namespace kit
