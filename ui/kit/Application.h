#pragma once
// The application object: its loop runs on the thread that calls Run, which is also the
// thread on which the windows are realised on screen.
#include <vector>

#include "AppDefs.h"
#include "Looper.h"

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

 protected:
  void DispatchMessage(BMessage* message) override;
  void MessageQueued() override;  // rings the realisation's doorbell

 private:
  friend class BWindow;
  void AddWindow(BWindow* window);
  void RemoveWindow(BWindow* window);
  bool HasWindow(const BWindow* window) const;
  std::vector<BWindow*> Windows() const;

  // What the realisation's loop calls whenever it is woken; false once the application quit.
  static bool Pump(void* application);
  bool PumpOnce();
  int pump_depth_ = 0;  // only the application thread pumps

  std::string signature_;
  mutable std::mutex windows_mutex_;
  std::vector<BWindow*> windows_;
};

extern BApplication* be_app;
