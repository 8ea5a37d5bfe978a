#pragma once
// What the model asks of the side that puts windows on a screen. Three realisations exist:
// fltk/ (real X11 windows), text/ (a terminal, with curses) and headless/ (nothing on
// screen, for tests). kit::TheRealization() is defined once per program: by headless/ for
// tests, by fltk/TheFltkRealization.cpp for the toolkit's own tests, and by choice/ for
// the editor, which picks the X window or the terminal at start.
//
// Every call but Wake comes on the application thread. The realisation reads a window's
// views in Shown (the window's thread has not started yet); after that it reads only what
// a view never changes once shown (its window; a text control's label, whether it holds
// a path and the new file it offers), keeps its widgets from the copies Changed hands it,
// and reports user input through kit::input, which carries it to the window's thread.
#include "ui/kit/SupportDefs.h"
#include "ui/kit/ViewState.h"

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

  // Application thread, from BWindow::Show: put the window and its view tree on screen,
  // each view showing its ShownState. Returns false when that is impossible (no display);
  // the model then reports and exits.
  virtual bool Shown(BWindow& window) = 0;
  // Application thread: the window is about to be deleted; its thread is already joined.
  virtual void Closed(BWindow& window) = 0;
  // Application thread: the view now shows `state` (changed by code, or by user input
  // that the model did not keep as the widget shows it). `view` only names the view: it
  // is never read, and one of a closed window is never named.
  virtual void Changed(const BView* view, ViewState state) = 0;

  // Application thread: show the alert modally (nested event loop) and return the index
  // of the button pressed.
  virtual int32 Go(BAlert& alert) = 0;
};

Realization& TheRealization();

}  // namespace kit
