// The terminal's doorbell: a Wake from another thread is never lost, wherever it falls in
// the loop's Wait. The hook places one exactly between the drain of the pipe and the
// moment the latch lets the next ring through; a ring lost there would leave every later
// Wake writing nothing.
#include <gtest/gtest.h>

#include <thread>

#include "ui/kit/text/Terminal.h"

namespace {

using kit::text::Terminal;

constexpr int kBoundMs = 5000;  // a lost ring fails the test here instead of hanging it

TEST(DoorbellTest, ARingDuringTheDrainLeavesTheNextRingHeard) {
  Terminal terminal;
  terminal.Wake();
  int rung_in_hook = 0;
  struct Hook {
    Terminal* terminal;
    int* rung;
  } hook{&terminal, &rung_in_hook};
  terminal.SetDrainedHook(
      [](void* context) {
        auto* h = static_cast<Hook*>(context);
        if ((*h->rung)++ > 0) return;
        // Another thread rings while the loop is between its drain and its next turn.
        std::thread([t = h->terminal] { t->Wake(); }).join();
      },
      &hook);
  EXPECT_TRUE(terminal.Wait(false, kBoundMs).woken);
  ASSERT_EQ(rung_in_hook, 1);
  // The loop now looks at its queue (the hook's ring is served by that look) and waits
  // again: every later ring must reach it.
  for (int turn = 0; turn < 3; ++turn) {
    std::thread([&terminal] { terminal.Wake(); }).join();
    EXPECT_TRUE(terminal.Wait(false, kBoundMs).woken) << "turn " << turn;
  }
}

// Many rings before one Wait write one byte: the pipe, which signals share, never fills
// with them, and the Wait after that one sleeps until the next ring.
TEST(DoorbellTest, RingsBeforeAWaitAreOneAndTheNextWaitSleeps) {
  Terminal terminal;
  for (int i = 0; i < 100000; ++i) terminal.Wake();
  EXPECT_TRUE(terminal.Wait(false, kBoundMs).woken);
  EXPECT_FALSE(terminal.Wait(false, 0).woken);
}

}  // namespace
