/*
 * Keeps what the model reports behind one mutex, so that another thread can ask about it and press
 * alert buttons. The loop in Run and the nested wait in Go share one condition variable and the
 * woken_ flag, which Wake sets. An alert is a record on Go's stack that Answer fills in from the
 * driver's side. The mutex is not recursive, so it is released before the pump or Noticed is
 * called.
 */
#include "ui/kit/headless/HeadlessRealization.h"

#include <algorithm>
#include <utility>

#include "ui/kit/Activity.h"
#include "ui/kit/Alert.h"

namespace kit {

Realization& TheRealization() { return headless::HeadlessRealization::Instance(); }

}  // namespace kit

// Lets the build pull this file into every program that links the headless realisation,
// even one that only reaches it through the model.
extern "C" void kit_headless_anchor() {}

namespace kit::headless {
namespace {

driver::AlertInfo Describe(const BAlert& alert) {
  driver::AlertInfo info{alert.Title(), alert.Text(),        {},
                         alert.Type(),  alert.ButtonWidth(), alert.EscapeButton()};
  for (int32 i = 0; i < alert.CountButtons(); ++i) info.buttons.emplace_back(alert.ButtonLabel(i));
  return info;
}

}  // namespace

HeadlessRealization& HeadlessRealization::Instance() {
  static HeadlessRealization instance;
  return instance;
}

void HeadlessRealization::Run(bool (*pump)(void* context), void* context) {
  std::unique_lock lock(mutex_);
  // Kept for as long as the loop runs, so that an alert opened inside a pump can go on pumping.
  pump_ = pump;
  context_ = context;
  woken_ = true;  // the first pump runs at once
  bool more = true;
  while (more) {
    cv_.wait(lock, [this] { return woken_; });
    // Cleared before the pump, not after it, so that a Wake during the pump leads to another round
    // instead of being lost.
    woken_ = false;
    lock.unlock();
    more = pump(context);
    lock.lock();
  }
  pump_ = nullptr;
  context_ = nullptr;
}

void HeadlessRealization::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  cv_.notify_all();
}

bool HeadlessRealization::Shown(BWindow& window) {
  std::lock_guard lock(mutex_);
  shown_.insert(&window);
  return true;
}

void HeadlessRealization::Closed(BWindow& window) {
  std::lock_guard lock(mutex_);
  shown_.erase(&window);
  ++closed_;
  // Its views' addresses may be a later window's.
  states_.clear();
}

void HeadlessRealization::Changed(const BView* view, ViewState state) {
  {
    std::lock_guard lock(mutex_);
    ++changes_;
    last_changed_ = view;
    states_[view] = std::move(state);
  }
  Noticed();
}

// The modal wait keeps pumping, as a real nested event loop would, until the driver answers.
int32 HeadlessRealization::Go(BAlert& alert) {
  // The list holds only a pointer to this local, so it must be taken out again before Go returns.
  Pending pending{Describe(alert), std::nullopt};
  std::unique_lock lock(mutex_);
  alerts_.push_back(&pending);
  cv_.notify_all();
  lock.unlock();
  Noticed();
  lock.lock();
  while (true) {
    // Without a running loop there is nothing to pump, so a wake alone does not end the wait and
    // woken_ stays set.
    cv_.wait(lock, [&] { return pending.answer.has_value() || (woken_ && pump_ != nullptr); });
    if (pending.answer) break;
    woken_ = false;
    auto* pump = pump_;
    void* context = context_;
    lock.unlock();
    pump(context);
    lock.lock();
  }
  std::erase(alerts_, &pending);
  const int32 answer = *pending.answer;
  lock.unlock();
  Noticed();
  return answer;
}

std::optional<driver::AlertInfo> HeadlessRealization::WaitForAlert(
    std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // On success the lock is still held, so the alert found by the wait is still there for the next
  // line.
  if (!cv_.wait_for(lock, timeout, [this] { return Unanswered() != nullptr; })) return std::nullopt;
  return Unanswered()->info;
}

bool HeadlessRealization::Answer(int32 index) {
  std::lock_guard lock(mutex_);
  Pending* pending = Unanswered();
  if (pending == nullptr || index < 0 || index >= static_cast<int32>(pending->info.buttons.size()))
    return false;
  pending->answer = index;
  cv_.notify_all();
  return true;
}

// Searches from the newest back: with A and then B waiting, B is found first, and once B is
// answered A is next, even while B is still listed.
HeadlessRealization::Pending* HeadlessRealization::Unanswered() {
  auto found = std::find_if(alerts_.rbegin(), alerts_.rend(),
                            [](const Pending* pending) { return !pending->answer; });
  return found != alerts_.rend() ? *found : nullptr;
}

bool HeadlessRealization::IsShown(const BWindow& window) {
  std::lock_guard lock(mutex_);
  return shown_.count(&window) > 0;
}

int32 HeadlessRealization::ShownCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int32>(shown_.size());
}

int32 HeadlessRealization::ClosedCount() {
  std::lock_guard lock(mutex_);
  return closed_;
}

uint64 HeadlessRealization::ChangeCount() {
  std::lock_guard lock(mutex_);
  return changes_;
}

void HeadlessRealization::Noticed() {
  if (Activity* activity = TheActivity()) activity->Note();
}

const BView* HeadlessRealization::LastChanged() {
  std::lock_guard lock(mutex_);
  return last_changed_;
}

// Returns a copy made under the lock, which outlasts Closed emptying the map.
std::optional<ViewState> HeadlessRealization::LastState(const BView* view) {
  std::lock_guard lock(mutex_);
  const auto found = states_.find(view);
  if (found == states_.end()) return std::nullopt;
  return found->second;
}

}  // namespace kit::headless
