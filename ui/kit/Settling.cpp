#include "ui/kit/Settling.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ui/kit/Application.h"
#include "ui/kit/Input.h"
#include "ui/kit/Jobs.h"

namespace kit {

Settling::Settling(std::function<void()> settled) : settled_(std::move(settled)) {}

// The answer is posted to the application the wait was made in: it outlives the window's
// thread, which the application joins before it ends. The bound counts from the latest
// wait: one made after an alert was answered gets its whole time, however long the user
// took over the alert.
void Settling::Await(BWindow& window) {
  BApplication* app = be_app;
  if (app == nullptr) return;
  since_ = std::chrono::steady_clock::now();
  const uint64_t sequence = ++last_;
  const BWindow* const waited = &window;
  awaited_[waited] = sequence;
  input::Settled(window, [this, app, waited, sequence] {
    Jobs::Post(*app, [this, waited, sequence] { Answered(waited, sequence); }, When::kAnyTime);
  });
}

bool Settling::Waiting() const { return !awaited_.empty(); }

void Settling::Forget(const BWindow& window) {
  if (awaited_.erase(&window) > 0 && awaited_.empty()) Ended();
}

int Settling::MsToBound() const {
  if (awaited_.empty()) return -1;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - since_);
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, kBoundMs - waited.count()));
}

void Settling::GiveUp() {
  if (awaited_.empty()) return;
  std::fprintf(stderr, "%s: the window did not answer for %d s; the keys typed meanwhile go on\n",
               program_invocation_short_name, kBoundMs / 1000);
  awaited_.clear();
  Ended();
}

void Settling::Answered(const BWindow* window, uint64_t sequence) {
  const auto found = awaited_.find(window);
  if (found == awaited_.end() || found->second != sequence) return;
  awaited_.erase(found);
  if (awaited_.empty()) Ended();
}

void Settling::Ended() {
  if (settled_) settled_();
}

}  // namespace kit
