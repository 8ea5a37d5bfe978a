#pragma once
// A test driver that acts as a user of the headless realisation. Its actions go through
// kit::input, the path real input takes; while an application's loop runs they are started
// on the application thread, as a real click would be, and the driver returns once the
// window's thread has applied the action to its views (the message it causes is being
// dispatched, perhaps not finished). So state read right after an action is the new one.
// Every wait has a timeout, so a hang fails the test instead of hanging it; no wait polls.
//
// A typical test of a program: the test thread builds the application (whose constructor
// creates and shows its window), AppRun runs the loop on a thread of its own, which is the
// application thread from then on, and the test acts and checks from its own thread:
//
//   MyApp app;                                    // creates and shows its window
//   kit::driver::AppRun run(app);                 // app.Run() on its own thread
//   BWindow* window = be_app->WindowAt(0);
//   auto* field = kit::driver::Find<BTextControl>(*window, "fHWRmegs");
//   ASSERT_NE(field, nullptr);
//   kit::driver::SetText(*field, "64");
//   kit::driver::Click(*kit::driver::Find<BButton>(*window, "START"));
//   ASSERT_TRUE(run.WaitForExit());               // Run returned: the application quit
//   // ... check what the program wrote ...
//
// An alert: press F1 (or anything that shows one), then read it and press a button:
//
//   kit::driver::PressKey(*window, kit::input::Key::F1);
//   std::optional<kit::driver::AlertInfo> alert = kit::driver::PendingAlert();
//   ASSERT_TRUE(alert);                           // alert->buttons, alert->text, ...
//   kit::driver::AnswerAlert(0);
//
// Windows are deleted once they quit: do not use a BWindow& after the window closed.
// While an alert is shown the application thread takes no other input (the alert is
// modal): answer it before the next click. Only a close request gets through; it is carried
// out once the alert is answered.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "ui/kit/Application.h"
#include "ui/kit/Button.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/Input.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TabView.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/View.h"
#include "ui/kit/Window.h"

#include "ui/kit/headless/AlertInfo.h"

namespace kit::driver {

using Timeout = std::chrono::milliseconds;
inline constexpr Timeout kTimeout{5000};

// Runs app.Run() on a thread of its own. If the loop is still running when the AppRun is
// destroyed, it posts a quit request to the application and waits; if that does not end
// the loop either, it reports the hang on standard error and aborts the test program.
class AppRun {
 public:
  explicit AppRun(BApplication& app);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // True once Run has returned (within the timeout).
  bool WaitForExit(Timeout timeout = kTimeout);
  bool Exited();

 private:
  BApplication& app_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool exited_ = false;
  std::thread thread_;
};

// User input. Each returns false when it could not be done: the loop did not take the
// action within the timeout, the target's window was deleted before the action came to
// run, or (Choose) the menu has no item with that label.
bool Click(BButton& button);
bool SetText(BTextControl& control, std::string_view text);  // replaces the text
bool Type(BTextControl& control, std::string_view text);     // appends to the text
bool Drop(BTextControl& control, std::string_view payload);  // what a drag source sent
bool ChooseFile(BTextControl& control, std::string_view path);  // picked in the file dialog
// A field's offer of a new file: `path` picked in its save dialog, or Ctrl+N in the terminal.
bool ChooseNewFile(BTextControl& control, std::string_view path);
bool AskNewFile(BTextControl& control);
bool TakeSuggestion(BTextControl& control);  // its context menu's suggestion, or Ctrl+G
bool Choose(BMenuField& field, std::string_view label);
bool Toggle(BCheckBox& box);
bool SelectTab(BTabView& tabs, int32 index);
bool PressKey(BWindow& window, input::Key key);
bool Close(BWindow& window);  // the close box; it also reaches a window while an alert is shown
bool RequestAbout();
bool Activate(BWindow& window);  // the window gets the keyboard back from another program

// Alerts. PendingAlert waits for the newest alert that is shown and not yet answered.
std::optional<AlertInfo> PendingAlert(Timeout timeout = kTimeout);
bool AnswerAlert(int32 index);  // false when no alert waits or there is no such button

// Waits. WaitIdle: the window's queue is empty and no message is being handled.
bool WaitIdle(const BWindow& window, Timeout timeout = kTimeout);
bool WaitFor(const std::function<bool()>& condition, Timeout timeout = kTimeout);
// Has the waiters ask their conditions again. The layer does so after every message or job
// a looper handles; test code that changes what a test waits for in the middle of a
// handler (a handler that records and then blocks) calls it itself.
void Notice();

// Looks a view up by name, depth first, the root included (tests only: the program keeps
// pointers to its controls).
BView* FindView(BView& root, std::string_view name);
BView* FindView(BWindow& window, std::string_view name);
template <class T>
T* Find(BWindow& window, std::string_view name) {
  return dynamic_cast<T*>(FindView(window, name));
}
template <class T>
T* Find(BView& root, std::string_view name) {
  return dynamic_cast<T*>(FindView(root, name));
}

// What the realisation recorded; the counts first wait until the updates queued for the
// application thread so far have reached it.
bool IsShown(const BWindow& window);
int32 ShownWindows();   // windows shown and not yet closed
int32 ClosedWindows();  // windows closed since the program started
uint64 ChangeCount();   // changes made by code to views on screen, since the start
const BView* LastChanged();
// What the view was last shown as after a change (nothing before one), as it is now: it
// does not wait, so that a WaitFor condition may ask it.
std::optional<ViewState> ShownAfterChange(const BView& view);

}  // namespace kit::driver
