#pragma once
// Internal to the layer: the work the application thread does besides its own messages.
// Jobs (a window's deletion, a test driver's input) and alerts handed over by window
// threads wait here until the application's pump takes them; Realization::Wake is only the
// doorbell. The application thread never waits for a window thread without serving the
// alerts those threads hand over, so the two cannot deadlock.
#include <functional>

#include "SupportDefs.h"

class BAlert;

namespace kit {

class AppThread {
 public:
  // An application now exists and the calling thread is its thread.
  static void Attach();
  // The application is gone: queued jobs are dropped.
  static void Detach();
  // The calling thread becomes the application thread (Run, or the application's end).
  static void MakeCurrent();
  static bool IsCurrent();

  // Run marks the span of its loop; when it ends, the jobs still queued are run.
  static void SetLooping(bool looping);
  static bool IsLooping();

  // Queues a job for the application thread and rings the doorbell. False (and the job
  // is dropped) when no application exists.
  static bool Post(std::function<void()> job);
  // Queues only while the loop runs; false means the caller should do the work itself.
  static bool PostWhileLooping(std::function<void()> job);
  static void RunJobs();
  static bool HasWork();

  // Shows the alert on the application thread and returns the pressed index. Called on
  // any other thread, it blocks until the application thread has shown and closed it.
  static int32 ShowAlert(BAlert& alert);
  // Application thread: shows the alerts that window threads handed over.
  static void ServeAlerts();
  // Application thread: waits until `done` holds, serving alerts meanwhile.
  static void WaitServing(const std::function<bool()>& done);
  // Something a WaitServing caller may be waiting for has happened.
  static void Notify();
};

}  // namespace kit
