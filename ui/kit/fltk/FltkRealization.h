#pragma once
// The realisation with real X11 windows through FLTK. FLTK's loop and every FLTK call run
// on the application thread; other threads only queue view changes and ring the doorbell.
#include <memory>
#include <unordered_map>

#include "../Realization.h"
#include "UpdateQueue.h"

class Fl_Widget;

namespace kit::fltk {

class KitWindow;

class FltkRealization : public Realization {
 public:
  FltkRealization();
  ~FltkRealization() override;

  void Run(bool (*pump)(void* context), void* context) override;
  void Wake() override;
  bool Shown(BWindow& window) override;
  void Closed(BWindow& window) override;
  void Changed(BView& view) override;
  int32 Go(BAlert& alert) override;

  // Application thread: the widget that shows the view, or none.
  Fl_Widget* WidgetOf(const BView& view) const;
  // Application thread: the real window of a shown BWindow, or none.
  KitWindow* WindowOf(const BWindow& window) const;
  // Application thread: copies the state of every view changed by code into its widget.
  void ApplyChanges();

 private:
  // Fl::lock, once, before anything can wait on FLTK's wake-up pipe.
  void EnableWakeUps();

  UpdateQueue updates_;
  bool wake_ups_enabled_ = false;
  std::unordered_map<const BWindow*, std::unique_ptr<KitWindow>> windows_;
};

}  // namespace kit::fltk
