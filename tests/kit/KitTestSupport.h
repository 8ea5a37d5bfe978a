#pragma once
// Small fixtures shared by the layer's tests: an application and a window that record what
// reaches their hooks, and a view that counts its destruction.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/kit/headless/Driver.h"

namespace kit_test {

// What one hook saw: the message code and the thread it ran on.
struct Seen {
  uint32 what;
  std::thread::id thread;
};

class Recorder {
 public:
  // Waiters are told at once: the handler that records may go on to block.
  void Record(uint32 what) {
    {
      std::lock_guard lock(mutex_);
      seen_.push_back({what, std::this_thread::get_id()});
    }
    kit::driver::Notice();
  }
  std::vector<Seen> All() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

class TestApp : public BApplication {
 public:
  TestApp() : BApplication("application/x-kit-test") {}
  void ReadyToRun() override { hooks.Record(B_READY_TO_RUN); }
  void AboutRequested() override {
    hooks.Record(B_ABOUT_REQUESTED);
    if (on_about) on_about();
  }
  bool QuitRequested() override {
    hooks.Record(B_QUIT_REQUESTED);
    if (before_quit) before_quit();
    return BApplication::QuitRequested();
  }
  void MessageReceived(BMessage* message) override { hooks.Record(message->what); }

  Recorder hooks;
  std::function<void()> on_about;     // set before Run
  std::function<void()> before_quit;  // set before Run
};

class TestWindow : public BWindow {
 public:
  explicit TestWindow(const char* title = "test")
      : BWindow(BRect(100, 100, 580, 500), title, B_TITLED_WINDOW, B_NOT_RESIZABLE) {}
  void MessageReceived(BMessage* message) override {
    messages.Record(message->what);
    if (on_message) on_message(message);
  }
  bool QuitRequested() override {
    ++asked;
    return agrees.load();
  }

  Recorder messages;
  std::function<void(BMessage*)> on_message;  // set before Show
  std::atomic<bool> agrees{true};
  std::atomic<int> asked{0};
};

// Holds a looper's lock for a scope: code outside a shown window's thread touches its views
// only so.
class Locked {
 public:
  explicit Locked(BLooper& looper) : looper_(looper) { looper_.Lock(); }
  ~Locked() { looper_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  BLooper& looper_;
};

class CountingView : public BView {
 public:
  CountingView(const char* name, std::atomic<int>& destroyed, BRect frame = BRect(0, 0, 10, 10))
      : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), destroyed_(destroyed) {}
  ~CountingView() override {
    if (destroyed_on != nullptr) *destroyed_on = std::this_thread::get_id();
    ++destroyed_;
  }

  std::atomic<std::thread::id>* destroyed_on = nullptr;

 private:
  std::atomic<int>& destroyed_;
};

}  // namespace kit_test
