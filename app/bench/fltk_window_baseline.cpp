// The least a toolkit program does before its window is on screen: one window of the
// editor's size, shown, then the event loop. The start-up benchmark compares against it.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main() {
  Fl_Window window(300, 200, 481, 401, "baseline window");
  window.end();
  window.show();
  return Fl::run();
}
