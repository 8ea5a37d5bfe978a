#pragma once
// The application object: its loop runs on the thread that calls Run, which is also the
// thread on which the windows are realised on screen. That thread has one queue, the
// looper's: the application's messages, and the layer's jobs (deleting a window, showing
// an alert a window thread hands over, the realisation's updates) in one order.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/kit/Activity.h"

#include "ui/kit/AppDefs.h"
#include "ui/kit/Looper.h"

class BAlert;
class BWindow;

class BApplication : public BLooper {
 public:
  explicit BApplication(const char* signature);
  ~BApplication() override;

  const char* Signature() const;

  // Runs the loop on the calling thread; returns once a quit request has been handled.
  int32 Run();
  virtual void ReadyToRun();
  virtual void AboutRequested();
  // Default: asks every window (under its lock); closes those that agree; true when all did.
  bool QuitRequested() override;

  int32 CountWindows() const;
  BWindow* WindowAt(int32 index) const;

  // Run's loop is running (from its start until the quit request that ends it).
  bool IsRunning() const;
  // The calling thread is the application's: the one in Run, or else the one that made
  // the application, or the one that ends it.
  bool IsApplicationThread() const;

 protected:
  void DispatchMessage(BMessage* message) override;

 private:
  friend class BAlert;
  friend class BLooper;
  friend class BWindow;
  friend kit::Activity* kit::TheActivity();
  // Shows the alert on the application thread and returns the pressed index; another
  // thread hands it over and waits for the answer.
  int32 ShowAlert(BAlert& alert);
  void AddWindow(BWindow* window);
  void RemoveWindow(BWindow* window);
  bool HasWindow(const BWindow* window) const;
  std::vector<BWindow*> Windows() const;

  // What the realisation's loop calls whenever it is woken; false once the application quit.
  static bool Pump(void* application);
  bool PumpOnce();
  int pump_depth_ = 0;  // only the application thread pumps

  std::string signature_;
  std::atomic<std::thread::id> thread_;
  std::atomic<bool> running_{false};
  kit::Activity activity_;
  mutable std::mutex windows_mutex_;
  std::vector<BWindow*> windows_;
};

extern BApplication* be_app;
