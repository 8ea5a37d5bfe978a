#include "PathChecks.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "config/files/FileOps.h"
#include "config/paths/PathCheck.h"

// One check, shared with the thread that makes it, which may outlive the checks.
struct PathChecks::Job {
  Check check;
  std::string judged;  // the path the file system is asked about
  std::chrono::steady_clock::time_point deadline;
  bool done = false;      // its thread has answered
  bool answered = false;  // its answer, or "not checked", has been given
  config::PathFinding found;
  // Joined once it has answered; let go of only when the checks end while it still waits
  // on the file system.
  std::thread worker;
};

// What the supervisor and the checks' threads share, under the mutex.
struct PathChecks::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<config::FileOps> ops;
  std::deque<Check> asked;
  std::vector<std::shared_ptr<Job>> running;
  std::vector<Answer> answers;
  bool stopping = false;
};

PathChecks::PathChecks(std::function<void()> ready, std::chrono::milliseconds bound,
                       std::shared_ptr<config::FileOps> ops)
    : ready_(std::move(ready)), bound_(bound), shared_(std::make_shared<Shared>()) {
  shared_->ops = std::move(ops);
  supervisor_ = std::thread([this] { Supervise(); });
}

// A check still within its bound is waited for, so that a program that ends leaves no
// thread of it behind but one stuck in the file system.
PathChecks::~PathChecks() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  supervisor_.join();
  std::unique_lock lock(shared_->mutex);
  for (const std::shared_ptr<Job>& job : shared_->running) {
    if (!job->answered)
      shared_->changed.wait_until(lock, job->deadline, [&job] { return job->done; });
    if (job->done)
      job->worker.join();
    else
      job->worker.detach();
  }
}

void PathChecks::Ask(Check check) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->asked.push_back(std::move(check));
  }
  shared_->changed.notify_all();
}

std::vector<PathChecks::Answer> PathChecks::Take() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->answers, {});
}

bool PathChecks::StartAsked() {
  Shared& shared = *shared_;
  bool answered = false;
  while (!shared.asked.empty()) {
    auto job = std::make_shared<Job>();
    job->check = std::move(shared.asked.front());
    shared.asked.pop_front();
    job->judged = config::judged_path(job->check.path, job->check.base_folder);
    const bool hung = std::any_of(shared.running.begin(), shared.running.end(),
                                  [&](const auto& other) {
                                    return other->answered && other->judged == job->judged;
                                  });
    if (hung) {
      shared.answers.push_back({job->check, std::string(kNotChecked), std::nullopt});
      answered = true;
      continue;
    }
    job->deadline = std::chrono::steady_clock::now() + bound_;
    shared.running.push_back(job);
    job->worker = std::thread([shared = shared_, job] {
      config::PathFinding found = config::judge_path(job->check.need, job->check.path,
                                                     job->check.base_folder, *shared->ops);
      {
        std::lock_guard lock(shared->mutex);
        job->found = std::move(found);
        job->done = true;
      }
      shared->changed.notify_all();
    });
  }
  return answered;
}

// A check that answered gives its answer, even after "not checked": the path may have come
// back. One past its deadline is answered "not checked" and kept until its thread ends.
bool PathChecks::CollectRunning() {
  Shared& shared = *shared_;
  const auto now = std::chrono::steady_clock::now();
  bool answered = false;
  for (auto it = shared.running.begin(); it != shared.running.end();) {
    Job& job = **it;
    if (job.done) {
      shared.answers.push_back({job.check, job.found.problem, job.found.file_bytes});
      answered = true;
      job.worker.join();  // it only returns now: it needs the mutex no more
      it = shared.running.erase(it);
      continue;
    }
    if (!job.answered && now >= job.deadline) {
      shared.answers.push_back({job.check, std::string(kNotChecked), std::nullopt});
      job.answered = true;
      answered = true;
    }
    ++it;
  }
  return answered;
}

void PathChecks::Supervise() {
  Shared& shared = *shared_;
  std::unique_lock lock(shared.mutex);
  while (!shared.stopping) {
    const bool started = StartAsked();
    const bool collected = CollectRunning();
    if (started || collected) {
      lock.unlock();
      ready_();
      lock.lock();
      continue;
    }
    auto next = std::chrono::steady_clock::time_point::max();
    for (const auto& job : shared.running)
      if (!job->answered) next = std::min(next, job->deadline);
    const auto woken = [&] {
      return shared.stopping || !shared.asked.empty() ||
             std::any_of(shared.running.begin(), shared.running.end(),
                         [](const auto& job) { return job->done; });
    };
    if (next == std::chrono::steady_clock::time_point::max())
      shared.changed.wait(lock, woken);
    else
      shared.changed.wait_until(lock, next, woken);
  }
}
