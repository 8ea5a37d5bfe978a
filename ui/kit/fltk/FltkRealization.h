#pragma once
// The realisation with real X11 windows through FLTK. FLTK's loop and every FLTK call run
// on the application thread; other threads only ring the doorbell.
#include <memory>
#include <unordered_map>

#include "ui/kit/Realization.h"
#include "ui/kit/fltk/system/CloseSignals.h"
#include "ui/kit/fltk/system/Doorbell.h"
#include "ui/kit/fltk/bindings/KeyHold.h"
#include "ui/kit/fltk/scale/Scale.h"

class Fl_Widget;

namespace kit::fltk {

class KitWindow;
namespace a11y {
class RunningBridge;
}

class FltkRealization : public Realization {
 public:
  FltkRealization();
  ~FltkRealization() override;

  void Run(bool (*pump)(void* context), void* context) override;
  void Wake() override;
  bool Shown(BWindow& window) override;
  void Closed(BWindow& window) override;
  void Changed(const BView* view, ViewState state) override;
  int32 Go(BAlert& alert) override;

  // Application thread: the widget that shows the view, or none.
  Fl_Widget* WidgetOf(const BView& view) const;
  // Application thread: the real window of a shown BWindow, or none.
  KitWindow* WindowOf(const BWindow& window) const;

  // Application thread: the scale of windows, alerts, menus and tooltips; chosen from the
  // desktop once, when the display opens, and 1 until then.
  const Scale& CurrentScale() const { return scale_; }
  // Application thread: this scale instead, for everything shown from now on.
  void UseScale(Scale scale);
  // Application thread: the entry a text drag started from, while FLTK runs that drag.
  const Fl_Widget*& DragSource() { return drag_source_; }
  // Application thread: the keys typed ahead of the window's thread, held until it has
  // applied what came before them.
  KeyHold& Keys() { return keys_; }
  // Application thread: one wait of FLTK's loop, which also serves the accessibility
  // bridge when there is one (a11y/Bridge.h).
  void WaitOnce();
  // Application thread, after each turn of the loop and before each event is handed on:
  // tells the model where the user moved the focus.
  void ReportFocus();

 private:
  // An X event handler: a window that has the keyboard back tells its model.
  static int NoteReturnedFocus(void* x_event, void* data);
  // The display, and the first time the desktop's scale.
  bool Open();
  // Fl::lock, once, before anything can wait on FLTK's wake-up pipe; the event filter and
  // the close signals.
  void EnableWakeUps();
  // Application thread: a close signal arrived; each shown window is asked to close.
  static void CloseSignalled(void* self);

  Doorbell doorbell_;
  KeyHold keys_;
  CloseSignals close_signals_;
  bool (*pump_)(void*) = nullptr;  // while Run runs: what the alerts' loops call too
  void* context_ = nullptr;
  bool wake_ups_enabled_ = false;
  Scale scale_;
  bool scale_chosen_ = false;
  const Fl_Widget* reported_focus_ = nullptr;  // compared only, never used
  const Fl_Widget* drag_source_ = nullptr;     // see DragSource
  std::unordered_map<const BWindow*, std::unique_ptr<KitWindow>> windows_;
  bool bridge_tried_ = false;
  std::unique_ptr<a11y::RunningBridge> bridge_;  // none without an accessibility bus
};

// The realisation's current scale: what anything drawn by the realisation (a dialog of its
// own, a font size) multiplies its units by.
const Scale& DesktopScale();
// The realisation's DragSource.
const Fl_Widget*& TextDragSource();
// The realisation's WaitOnce, for the loops of its dialogs.
void WaitForInput();

}  // namespace kit::fltk
