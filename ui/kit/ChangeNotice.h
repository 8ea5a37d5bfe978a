#pragma once
// Internal to the layer: tells the realisation that code changed the state of a view, so
// that the screen follows the model.
class BView;

namespace kit {

class ChangeNotice {
 public:
  // Tells the realisation, unless the view is not on screen (its window not shown) or the
  // change comes from user input on this thread.
  static void Send(BView& view);

  // While one lives on a thread, changes made there are user input that the widget
  // already shows, and Send stays silent.
  class Quiet {
   public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
  };
};

}  // namespace kit
