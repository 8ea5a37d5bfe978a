#pragma once
// The path fields' checks, made off the window's thread: a file system that does not
// answer (a hung network or FUSE mount) must never freeze the window. Each check runs on a
// thread of its own; one that has not answered within the bound is answered "not checked"
// instead, and a later check of the same path is answered so at once while that one still
// waits, so a hung mount holds one thread per path, not one per keystroke. Such a thread is
// let go of when the checks end; every other one is joined.
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/paths/PathCheck.h"

namespace config {
class FileOps;
}  // namespace config

class PathChecks {
 public:
  struct Check {
    int field = 0;  // the caller's name for the field
    config::PathNeed need;
    std::string path;
    std::string base_folder;
    bool operator==(const Check&) const = default;
  };
  struct Answer {
    Check check;
    std::optional<std::string> problem;  // nothing: the path will do
    std::optional<std::uint64_t> file_bytes;  // the length of the regular file found
  };

  static constexpr const char* kNotChecked = "not checked: the file system did not answer";

  // `ready` is called on the checks' own thread whenever answers wait to be taken. The
  // checks' file calls go through `ops`.
  PathChecks(std::function<void()> ready, std::chrono::milliseconds bound,
             std::shared_ptr<config::FileOps> ops);
  ~PathChecks();
  PathChecks(const PathChecks&) = delete;
  PathChecks& operator=(const PathChecks&) = delete;

  void Ask(Check check);
  // The answers given since the last call, oldest first.
  std::vector<Answer> Take();

 private:
  struct Shared;
  struct Job;
  void Supervise();
  // The caller holds the mutex. Each gives whether it added answers.
  bool StartAsked();
  bool CollectRunning();

  std::function<void()> ready_;
  std::chrono::milliseconds bound_;
  std::shared_ptr<Shared> shared_;
  std::thread supervisor_;
};
