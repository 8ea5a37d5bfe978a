#pragma once
// A window: created hidden; Show realises it on screen and starts its own message thread,
// which handles each message under the window's lock, in the order posted. The window's
// views belong to that thread: code touches them there, or elsewhere with the window
// locked; user input reaches them as jobs in the window's queue (see Input.h).
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/kit/InterfaceDefs.h"
#include "ui/kit/Looper.h"
#include "ui/kit/Rect.h"

class BApplication;
class BButton;
class BView;

namespace kit {
class ChangeNotice;
namespace input {
struct InputAccess;
}  // namespace input
}  // namespace kit

class BWindow : public BLooper {
 public:
  BWindow(BRect frame, const char* title, window_type type, uint32 flags,
          uint32 workspace = B_CURRENT_WORKSPACE);
  ~BWindow() override;

  void Show();
  bool IsHidden() const;
  // Stops the message thread, takes the window off the screen and deletes it. On the
  // application thread that happens at once (the thread is joined); on any other thread,
  // its own included, the deletion is handed to the application thread. Called with or
  // without the lock held.
  void Quit();

  BRect Frame() const;   // screen coordinates
  BRect Bounds() const;  // (0, 0, width, height)
  const char* Title() const;
  window_type Type() const;
  uint32 Flags() const;
  uint32 Workspaces() const;

  // Appends the view as a top-level view; the window owns it.
  void AddChild(BView* child, BView* before = nullptr);
  int32 CountChildren() const;
  BView* ChildAt(int32 index) const;

  void SetDefaultButton(BButton* button);
  BButton* DefaultButton() const;
  // The view that has the keyboard focus (BView::MakeFocus), or none.
  BView* CurrentFocus() const;

  // Default handling: a close request (B_QUIT_REQUESTED posted to the window) asks
  // QuitRequested and quits the window when it answers true.
  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;  // default answer: true

 protected:
  void DispatchMessage(BMessage* message) override;

 private:
  friend class BApplication;
  friend class BButton;
  friend class BView;
  friend class kit::ChangeNotice;
  friend struct kit::input::InputAccess;
  // The view is in this window's tree (compares addresses only).
  bool Holds(const BView* view) const;
  void Loop();
  // Application thread (or the application's end): stop, join, tell the realisation, delete.
  void Destroy();
  // Stops the thread, joins it and tells the realisation, once.
  void Close();
  void JoinThread();
  bool OnApplicationThread() const;

  BRect frame_;
  std::string title_;
  window_type type_;
  uint32 flags_;
  uint32 workspace_;
  std::vector<BView*> children_;
  BApplication* app_;  // the application the window was made in, or none
  // The views' state: like the views, touched only under the window's lock.
  BButton* default_button_ = nullptr;
  BView* focus_ = nullptr;
  int echo_muted_ = 0;  // user input is being applied: the screen shows it already
  bool focus_by_key_ = false;  // a page key is moving the focus
  // The window's life, in the order it is lived; a window only moves forwards.
  enum class Life {
    kHidden,    // created, not yet on screen; no thread
    kShown,     // on screen, its thread handling messages
    kQuitting,  // asked to quit; its deletion is handed to the application thread
    kFinished,  // its thread has left its loop
    kClosed,    // taken off the screen; about to be deleted
  };
  bool MoveTo(Life next);  // false when the window is already there or further
  std::atomic<Life> life_{Life::kHidden};
  std::thread thread_;
};
