// A save killed at each of its steps in turn, in a child process, then a normal save: the
// folder never holds more than the file and its backup (and the file's other names) and
// the files under staging names, which the next save removes; the old content is whole
// under the target's name or the backup's at every instant, and after the next save in
// the backup. Written in place, the target may be cut short; its backup then holds the
// old content whole, and the next save keeps it there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FaultOps.h"
#include "config/save/SaveFile.h"
#include "config/save/StagingName.h"
#include "TempDir.h"

namespace {

constexpr int kMostSteps = 200;
const std::string kOlder = "older backup\n";
const std::string kOld = "old content of the file\n";
const std::string kNew = "new content, longer than the old one\n";

// What the file system lacks, as the call it refuses and its error.
struct Refusal {
  FaultOps::Call call;
  int error;
};
using Refusals = std::vector<Refusal>;

// Refuses every call of each kind in `refusals` with its error, and is killed at a step.
class LackingOps : public FaultOps {
 public:
  explicit LackingOps(Refusals refusals) : refusals_(std::move(refusals)) {}

 protected:
  int Before(Call call) override {
    const int error = FaultOps::Before(call);
    for (const Refusal& refusal : refusals_) {
      if (refusal.call == call) return -refusal.error;
    }
    return error;
  }

 private:
  Refusals refusals_;
};

// Saves `kNew` to `path` in a child that gets SIGKILL just before its `step`-th system
// call. True when the child was killed, false when the save ended first.
bool save_killed_at(const std::string& path, int step, const Refusals& refusals) {
  const pid_t child = ::fork();
  if (child == 0) {
    LackingOps ops(refusals);
    ops.KillAt(step);
    ::_exit(config::save_file(path, kNew, ops).ok ? 0 : 1);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

struct Way {
  const char* name;
  bool existing;  // the target exists before the save
  bool linked;    // it has a second name, so it is written in place
  Refusals lacks;  // where the file system has no unnamed files, swaps or hard links
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class KillAtEveryStep : public ::testing::TestWithParam<Way> {
 protected:
  std::string Path() const { return dir_ / ".vimborc"; }
  std::string Backup() const { return Path() + ".bak"; }
  std::string Other() const { return dir_ / "other-name"; }

  void Prepare() const {
    std::filesystem::remove(Path());
    std::filesystem::remove(Backup());
    std::filesystem::remove(Other());
    if (!GetParam().existing) return;
    write_file(Path(), kOld);
    write_file(Backup(), kOlder);
    if (GetParam().linked) {
      ASSERT_EQ(::link(Path().c_str(), Other().c_str()), 0);
    }
  }

  std::set<std::string> Allowed() const {
    std::set<std::string> allowed = {".vimborc"};
    if (GetParam().existing) allowed.insert(".vimborc.bak");
    if (GetParam().linked) allowed.insert("other-name");
    return allowed;
  }

  // What the folder may hold after a kill at `step`: besides the file and its backup, at
  // most the files under staging names. The old content is whole under one of the names.
  void Check(int step) const {
    SCOPED_TRACE("killed before call " + std::to_string(step));
    const std::set<std::string> allowed = Allowed();
    int staged = 0;
    for (const std::string& name : names_in(dir_.path())) {
      if (config::staging_process(name) != 0) {
        ++staged;
        continue;
      }
      EXPECT_TRUE(allowed.count(name)) << "left behind: " << name;
    }
    EXPECT_LE(staged, 3);  // the new content, a second name or copy of the old, a mark
    const std::string target = file_exists(Path()) ? read_file(Path()) : "";
    const std::string backup = file_exists(Backup()) ? read_file(Backup()) : "";
    if (GetParam().existing) {
      EXPECT_TRUE(file_exists(Path()));
      EXPECT_TRUE(target == kOld || backup == kOld) << "target: " << target << "backup: " << backup;
      EXPECT_TRUE(backup == kOlder || backup == kOld) << "backup: " << backup;
      if (target != kOld && target != kNew) {
        EXPECT_TRUE(GetParam().linked) << "target cut short: " << target;
      }
    } else {
      EXPECT_TRUE(target.empty() || target == kNew) << "target: " << target;
      EXPECT_FALSE(file_exists(Backup()));
    }
    if (GetParam().linked) {
      EXPECT_EQ(read_file(Other()), target);
    }
    const config::SaveResult next = config::save_file(Path(), kNew);
    EXPECT_TRUE(next.ok) << next.error;
    EXPECT_EQ(read_file(Path()), kNew);
    if (GetParam().existing) {
      EXPECT_EQ(read_file(Backup()), kOld) << "after the next save";
    }
    EXPECT_EQ(names_in(dir_.path()), allowed) << "after the next save";
  }

  TempDir dir_;
};

bool has_unnamed_files(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TEST_P(KillAtEveryStep, LeavesNoStrayFileAndAWholeVersion) {
  if (!has_unnamed_files(dir_.path())) {
    GTEST_SKIP() << "the file system of " << dir_.path() << " has no unnamed files (O_TMPFILE)";
  }
  int step = 1;
  for (; step <= kMostSteps; ++step) {
    Prepare();
    if (!save_killed_at(Path(), step, GetParam().lacks)) break;
    Check(step);
  }
  ASSERT_LE(step, kMostSteps) << "the save never ended";
  EXPECT_EQ(read_file(Path()), kNew);
  if (GetParam().existing) {
    EXPECT_EQ(read_file(Backup()), kOld);
  }
  std::printf("%s: killed at each of %d steps\n", GetParam().name, step - 1);
  RecordProperty("steps", step - 1);
}

const Refusal kNoUnnamed{FaultOps::Call::kOpenTemp, EOPNOTSUPP};
const Refusal kNoSwap{FaultOps::Call::kExchange, EINVAL};
const Refusal kNoLinks{FaultOps::Call::kLink, EPERM};

INSTANTIATE_TEST_SUITE_P(Ways, KillAtEveryStep,
                         ::testing::Values(
                             Way{"new_file", false, false, {}},
                             Way{"new_file_no_unnamed_files", false, false, {kNoUnnamed}},
                             Way{"replaced", true, false, {}},
                             Way{"in_place", true, true, {}},
                             Way{"in_place_no_unnamed_files", true, true, {kNoUnnamed}},
                             Way{"no_unnamed_files", true, false, {kNoUnnamed}},
                             Way{"no_swap", true, false, {kNoSwap}},
                             Way{"no_hard_links", true, false, {kNoUnnamed, kNoLinks, kNoSwap}},
                             Way{"in_place_no_hard_links", true, true, {kNoUnnamed, kNoLinks}}),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
