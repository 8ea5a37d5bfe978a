#pragma once
// The save's system calls with faults on demand: a chosen call fails with a chosen error,
// the process is killed at a chosen call, and every call is recorded.
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "config/files/FileOps.h"

class FaultOps : public config::FileOps {
 public:
  using Call = config::FileOps::Call;

  // The `nth` call of `call` fails with `error`; with `nth` 0, every one does.
  void Fail(Call call, int error, int nth = 0) {
    fail_call_ = call;
    fail_error_ = error;
    fail_nth_ = nth;
    failing_ = true;
  }
  // The process gets SIGKILL just before its `step`-th call (counting from 1).
  void KillAt(int step) { kill_at_ = step; }
  const std::vector<Call>& calls() const { return calls_; }

 protected:
  int Before(Call call) override {
    calls_.push_back(call);
    if (kill_at_ != 0 && static_cast<int>(calls_.size()) == kill_at_) std::raise(SIGKILL);
    if (!failing_ || call != fail_call_) return 0;
    ++seen_;
    return fail_nth_ == 0 || seen_ == fail_nth_ ? -fail_error_ : 0;
  }

 private:
  std::vector<Call> calls_;
  bool failing_ = false;
  Call fail_call_ = Call::kOpenFolder;
  int fail_error_ = 0;
  int fail_nth_ = 0;
  int seen_ = 0;  // calls of fail_call_ so far
  int kill_at_ = 0;
};

// The names in a folder, to see that nothing is left behind.
std::set<std::string> names_in(const std::string& folder);
