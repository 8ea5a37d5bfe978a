// The least a toolkit program does before its window is on screen: one window of the
// editor's size, shown, then the event loop. The start-up benchmark compares against it.
// With --plain-display it opens the display as the editor's realisation does, without the
// toolkit's locale and input-method set-up, which is most of the toolkit's own start-up.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--plain-display") == 0) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    fl_open_display(display);
  }
  Fl_Window window(300, 200, 481, 401, "baseline window");
  window.end();
  window.show();
  return Fl::run();
}
