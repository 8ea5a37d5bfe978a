/*
 * Copies a view's state on the calling thread and posts the copy to the application thread; scoped
 * guards set the window fields that Send reads to stay silent or to mark a focus as moved by key.
 */
#include "ui/kit/ChangeNotice.h"

#include <utility>

#include "ui/kit/Application.h"
#include "ui/kit/Jobs.h"
#include "ui/kit/Realization.h"
#include "ui/kit/View.h"
#include "ui/kit/Window.h"

namespace kit {

// The job is tagged with the window, which drops the ones still queued when it closes.
void ChangeNotice::Send(BView& view, bool focus_moved) {
  BWindow* window = view.Window();
  if (window == nullptr || window->IsHidden() || window->echo_muted_ > 0) return;
  BApplication* app = window->app_;
  if (app == nullptr) return;
  const BView* shown = &view;
  kit::ViewState state = view.ShownState();
  // Replaces whatever ShownState reported: only a focus that code has just given counts here.
  state.focused = focus_moved;
  state.focused_by_key = focus_moved && window->focus_by_key_;
  Jobs::Post(
      *app,
      [shown, state = std::move(state)]() mutable {
        TheRealization().Changed(shown, std::move(state));
      },
      When::kAnyTime, window);
}

// A count, so nested guards keep Send silent until the outermost ends: 0, 1, 2, 1, 0.
ChangeNotice::Quiet::Quiet(BWindow& window) : window_(window) { ++window_.echo_muted_; }
ChangeNotice::Quiet::~Quiet() { --window_.echo_muted_; }

ChangeNotice::ByKey::ByKey(BWindow& window) : window_(window) { window_.focus_by_key_ = true; }
ChangeNotice::ByKey::~ByKey() { window_.focus_by_key_ = false; }

}  // namespace kit
