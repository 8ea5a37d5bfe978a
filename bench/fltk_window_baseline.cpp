// The least a toolkit program does before its window is on screen: one window of the
// editor's size, shown, then the event loop. The start-up benchmark compares against it.
// With --plain-display it opens the display as the editor's realisation does, without the
// toolkit's locale and input-method set-up. With --label it also shows one line of text,
// so it pays, as the editor does, for the font library's set-up and one font.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstring>

int main(int argc, char** argv) {
  bool label = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain-display") == 0) {
      Display* display = XOpenDisplay(nullptr);
      if (display == nullptr) return 1;
      fl_open_display(display);
    }
    if (std::strcmp(argv[i], "--label") == 0) label = true;
  }
  Fl_Window window(300, 200, 481, 401, "baseline window");
  Fl_Box box(10, 10, 200, 30, label ? "Hardware Settings" : nullptr);
  window.end();
  window.show();
  return Fl::run();
}
