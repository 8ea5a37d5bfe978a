#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::string what, std::chrono::seconds limit)
    : what_(std::move(what)), thread_(&Watchdog::Watch, this, limit) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  finished_.notify_one();
  thread_.join();
}

// A hung call cannot be interrupted from another thread, so the whole process goes.
void Watchdog::Watch(std::chrono::seconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (finished_.wait_for(lock, limit, [this] { return done_; })) return;
  std::fprintf(stderr, "%s did not finish within %lld s\n", what_.c_str(),
               static_cast<long long>(limit.count()));
  std::abort();
}
