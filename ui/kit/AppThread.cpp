/*
 * Lets other threads hand work to the application thread through one shared State. Posting a job
 * returns at once, while an alert from another thread blocks its caller until ServeAlerts has
 * stored the answer. The mutex guards every State field except the atomic current, and it is
 * released while a job or an alert runs, so that these can call back in here.
 */
#include "AppThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Alert.h"
#include "Realization.h"

namespace kit {
namespace {

// One alert handed over by a window thread, living on that thread's stack until answered.
struct AlertRequest {
  BAlert* alert = nullptr;
  int32 answer = -1;
  bool done = false;
};

struct State {
  std::mutex mutex;
  std::condition_variable cv;
  bool attached = false;
  bool looping = false;
  bool notified = false;
  std::deque<std::function<void()>> jobs;
  std::deque<AlertRequest*> alerts;
  std::atomic<std::thread::id> current{};
};

State& TheState() {
  static State state;
  return state;
}

// How long a serving wait sleeps at most before it looks again (a lock offers no signal).
constexpr std::chrono::milliseconds kServingPoll{2};

}  // namespace

void AppThread::Attach() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.attached = true;
  s.looping = false;
  s.jobs.clear();
  s.current = std::this_thread::get_id();
}

void AppThread::Detach() {
  State& s = TheState();
  // Declared outside the locked block, so the dropped jobs are destroyed after the mutex is
  // released and their destructors may use this class.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(s.mutex);
    s.attached = false;
    s.looping = false;
    dropped.swap(s.jobs);
    s.current = std::thread::id{};
  }
}

void AppThread::MakeCurrent() { TheState().current = std::this_thread::get_id(); }

bool AppThread::IsCurrent() {
  return TheState().current.load() == std::this_thread::get_id();
}

void AppThread::SetLooping(bool looping) {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    s.looping = looping;
  }
  if (!looping) RunJobs();
}

bool AppThread::IsLooping() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.looping;
}

bool AppThread::Post(std::function<void()> job) {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    if (!s.attached) return false;
    s.jobs.push_back(std::move(job));
  }
  TheRealization().Wake();
  return true;
}

bool AppThread::PostWhileLooping(std::function<void()> job) {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    // Tested under the same lock as the push, so a job accepted here is queued before
    // SetLooping(false) can clear the flag and run what is left.
    if (!s.looping) return false;
    s.jobs.push_back(std::move(job));
  }
  TheRealization().Wake();
  return true;
}

void AppThread::RunJobs() {
  State& s = TheState();
  std::unique_lock lock(s.mutex);
  while (!s.jobs.empty()) {
    // Taking the whole queue lets a job post another without deadlock; the outer loop runs the new
    // one in the next batch.
    std::deque<std::function<void()>> batch;
    batch.swap(s.jobs);
    lock.unlock();
    for (auto& job : batch) job();
    lock.lock();
  }
}

bool AppThread::HasWork() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return !s.jobs.empty() || !s.alerts.empty();
}

int32 AppThread::ShowAlert(BAlert& alert) {
  State& s = TheState();
  std::unique_lock lock(s.mutex);
  // The application thread shows its alert directly: waiting for itself to serve the request would
  // never end.
  if (!s.attached || IsCurrent()) {
    lock.unlock();
    return TheRealization().Go(alert);
  }
  AlertRequest request{&alert};
  s.alerts.push_back(&request);
  s.cv.notify_all();
  lock.unlock();
  TheRealization().Wake();
  lock.lock();
  s.cv.wait(lock, [&] { return request.done; });
  return request.answer;
}

void AppThread::ServeAlerts() {
  State& s = TheState();
  std::unique_lock lock(s.mutex);
  while (!s.alerts.empty()) {
    AlertRequest* request = s.alerts.front();
    s.alerts.pop_front();
    lock.unlock();
    int32 answer = TheRealization().Go(*request->alert);
    lock.lock();
    // Once done is set and the mutex is free, the waiter can return and end the request's life, so
    // nothing may touch it after that.
    request->answer = answer;
    request->done = true;
    s.cv.notify_all();
  }
}

void AppThread::WaitServing(const std::function<bool()>& done) {
  State& s = TheState();
  while (!done()) {
    ServeAlerts();
    std::unique_lock lock(s.mutex);
    // The flag remembers a Notify that came between done() and this wait, which would otherwise
    // sleep its full 2 ms.
    s.cv.wait_for(lock, kServingPoll, [&] { return s.notified || !s.alerts.empty(); });
    s.notified = false;
  }
}

void AppThread::Notify() {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    s.notified = true;
  }
  s.cv.notify_all();
}

}  // namespace kit
