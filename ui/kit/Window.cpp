#include "ui/kit/Window.h"

#include <algorithm>
#include <cstdlib>

#include "ui/kit/Jobs.h"
#include "ui/kit/Application.h"
#include "ui/kit/Button.h"
#include "ui/kit/ChangeNotice.h"
#include "ui/kit/Realization.h"
#include "ui/kit/View.h"

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags,
                 uint32 workspace)
    : BLooper(title),
      frame_(frame),
      title_(title != nullptr ? title : ""),
      type_(type),
      flags_(flags),
      workspace_(workspace),
      app_(be_app) {
  if (app_ != nullptr) app_->AddWindow(this);
}

// What still waits in the queue goes before the window leaves the application's list, so
// that nothing of a window outlives it there.
BWindow::~BWindow() {
  Close();
  CloseQueue();
  default_button_ = nullptr;
  focus_ = nullptr;
  while (!children_.empty()) delete children_.back();
  if (app_ != nullptr) app_->RemoveWindow(this);
}

// A realisation that cannot put the window on a screen has already said why.
void BWindow::Show() {
  if (life_ != Life::kHidden) return;
  if (!kit::TheRealization().Shown(*this)) std::exit(1);
  life_ = Life::kShown;
  thread_ = std::thread(&BWindow::Loop, this);
}

bool BWindow::IsHidden() const { return life_ == Life::kHidden; }

bool BWindow::MoveTo(Life next) {
  Life now = life_;
  while (now < next)
    if (life_.compare_exchange_weak(now, next)) return true;
  return false;
}

// Only the application thread deletes windows: the realisation's widgets live there, and a
// thread cannot join itself.
void BWindow::Quit() {
  if (OnApplicationThread()) {
    Destroy();
    return;
  }
  StopLooping();
  // A hidden window stays hidden, so that closing it does not tell the realisation.
  if (life_ != Life::kHidden && !MoveTo(Life::kQuitting)) return;
  BApplication* app = app_;
  bool handed_over = app != nullptr && kit::Jobs::Post(*app, [this, app] {
    if (app->HasWindow(this)) Destroy();
  });
  // Without an application nobody else would delete it; its own thread cannot.
  if (!handed_over && thread_.get_id() != std::this_thread::get_id()) Destroy();
}

void BWindow::Destroy() {
  UnlockAll();
  Close();
  delete this;
}

void BWindow::Close() {
  StopLooping();
  JoinThread();
  if (life_ == Life::kHidden || !MoveTo(Life::kClosed)) return;
  // The realisation's updates for these views, still queued, would find them gone.
  if (app_ != nullptr) kit::Jobs::Forget(*app_, this);
  kit::TheRealization().Closed(*this);
}

void BWindow::JoinThread() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
    return;
  }
  if (OnApplicationThread()) app_->ServeUntil([this] { return life_ >= Life::kFinished; });
  thread_.join();
}

void BWindow::Loop() {
  do {
    WaitForMessages();
  } while (DispatchPending());
  MoveTo(Life::kFinished);
  if (app_ != nullptr) app_->Notify();
}

bool BWindow::Holds(const BView* view) const {
  return std::any_of(children_.begin(), children_.end(),
                     [view](const BView* child) { return child->Contains(view); });
}

bool BWindow::OnApplicationThread() const {
  return app_ != nullptr && app_->IsApplicationThread();
}

BRect BWindow::Frame() const { return frame_; }

BRect BWindow::Bounds() const { return BRect(0, 0, frame_.Width(), frame_.Height()); }

const char* BWindow::Title() const { return title_.c_str(); }

window_type BWindow::Type() const { return type_; }

uint32 BWindow::Flags() const { return flags_; }

uint32 BWindow::Workspaces() const { return workspace_; }

void BWindow::AddChild(BView* child, BView* before) {
  if (child == nullptr || child->parent_ != nullptr || child->window_ != nullptr) return;
  children_.insert(std::find(children_.begin(), children_.end(), before), child);
  child->SetWindow(this);
}

int32 BWindow::CountChildren() const { return static_cast<int32>(children_.size()); }

BView* BWindow::ChildAt(int32 index) const {
  if (index < 0 || index >= CountChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

void BWindow::SetDefaultButton(BButton* button) {
  BButton* old = default_button_;
  default_button_ = button;
  if (old == button) return;
  if (old != nullptr) kit::ChangeNotice::Send(*old);
  if (button != nullptr) kit::ChangeNotice::Send(*button);
}

BButton* BWindow::DefaultButton() const { return default_button_; }

BView* BWindow::CurrentFocus() const { return focus_; }

void BWindow::MessageReceived(BMessage*) {}

bool BWindow::QuitRequested() { return true; }

void BWindow::DispatchMessage(BMessage* message) {
  if (message->what == B_QUIT_REQUESTED) {
    if (QuitRequested()) Quit();
    return;
  }
  MessageReceived(message);
}
