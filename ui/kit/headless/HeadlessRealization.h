#pragma once
// A realisation that puts nothing on a screen: its loop sleeps until woken, it records
// which windows are shown and closed, counts changes, and holds alerts until the test
// driver answers them.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "ui/kit/Realization.h"

#include "ui/kit/headless/AlertInfo.h"

namespace kit::headless {

class HeadlessRealization final : public Realization {
 public:
  static HeadlessRealization& Instance();

  void Run(bool (*pump)(void* context), void* context) override;
  void Wake() override;
  bool Shown(BWindow& window) override;
  void Closed(BWindow& window) override;
  void Changed(const BView* view, ViewState state) override;
  int32 Go(BAlert& alert) override;

  // The newest alert still waiting for an answer, once one is (or within the timeout).
  std::optional<driver::AlertInfo> WaitForAlert(std::chrono::milliseconds timeout);
  // Presses a button of that alert; false when none waits or the index is not a button.
  bool Answer(int32 index);

  bool IsShown(const BWindow& window);
  int32 ShownCount();
  int32 ClosedCount();
  uint64 ChangeCount();
  const BView* LastChanged();
  // What the view was last shown as after a change, or nothing when it has not changed.
  std::optional<ViewState> LastState(const BView* view);

 private:
  struct Pending {
    driver::AlertInfo info;
    std::optional<int32> answer;
  };
  Pending* Unanswered();  // the caller holds the mutex
  // A test waiting for a condition asks it again (called without the mutex held).
  static void Noticed();

  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
  bool (*pump_)(void*) = nullptr;
  void* context_ = nullptr;
  std::vector<Pending*> alerts_;
  std::set<const BWindow*> shown_;
  int32 closed_ = 0;
  uint64 changes_ = 0;
  const BView* last_changed_ = nullptr;
  std::map<const BView*, ViewState> states_;
};

}  // namespace kit::headless
