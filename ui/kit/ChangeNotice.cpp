#include "ChangeNotice.h"

#include <utility>

#include "Application.h"
#include "Jobs.h"
#include "Realization.h"
#include "View.h"
#include "Window.h"

namespace kit {

// The job is tagged with the window, which drops the ones still queued when it closes.
void ChangeNotice::Send(BView& view) {
  BWindow* window = view.Window();
  if (window == nullptr || window->IsHidden() || window->echo_muted_ > 0) return;
  BApplication* app = window->app_;
  if (app == nullptr) return;
  const BView* shown = &view;
  Jobs::Post(
      *app,
      [shown, state = view.ShownState()]() mutable {
        TheRealization().Changed(shown, std::move(state));
      },
      When::kAnyTime, window);
}

ChangeNotice::Quiet::Quiet(BWindow& window) : window_(window) { ++window_.echo_muted_; }
ChangeNotice::Quiet::~Quiet() { --window_.echo_muted_; }

}  // namespace kit
