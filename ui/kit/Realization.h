#pragma once
// What the model asks of the side that puts windows on a screen. Three realisations exist:
// fltk/ (real X11 windows), text/ (a terminal, with curses) and headless/ (nothing on
// screen, for tests). kit::TheRealization() is defined once per program: by headless/ for
// tests, by fltk/'s OnlyFltk for the toolkit's own tests, and by choice/ for the editor,
// which picks the X window or the terminal at start.
#include "SupportDefs.h"

class BAlert;
class BApplication;
class BView;
class BWindow;

namespace kit {

class Realization {
 public:
  virtual ~Realization() = default;

  // Application thread. Runs the event loop and calls app-side `pump` whenever woken;
  // returns once `pump` returns false (the application has quit).
  virtual void Run(bool (*pump)(void* context), void* context) = 0;
  // Any thread: something is queued for the application thread; make Run call pump soon.
  virtual void Wake() = 0;

  // Application thread, from BWindow::Show: put the window and its view tree on screen.
  // Returns false when that is impossible (no display); the model then reports and exits.
  virtual bool Shown(BWindow& window) = 0;
  // Application thread: the window is about to be deleted; its thread is already joined.
  virtual void Closed(BWindow& window) = 0;
  // Any thread: code changed the state of a view (text, value, mark, selection).
  virtual void Changed(BView& view) = 0;

  // Application thread: show the alert modally (nested event loop) and return the index
  // of the button pressed.
  virtual int32 Go(BAlert& alert) = 0;
};

Realization& TheRealization();

}  // namespace kit
