// A save writes only over the file noted when the editor started: a file another program
// changed, made or removed since, or a link put at its name, is not written; a second save
// into the folder waits for the first; leftovers of a killed save go at the next one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "FaultOps.h"
#include "SaveFile.h"
#include "StagingName.h"
#include "TempDir.h"

namespace {

using config::FileIdentity;
using config::note_save_target;
using config::save_file;
using Call = config::FileOps::Call;

class SaveChangedTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / ".vimborc"; }
  std::string Backup() const { return Path() + ".bak"; }
  std::set<std::string> Names() const { return names_in(dir_.path()); }
  TempDir dir_;
  config::FileOps system_;
};

// Another program's change between start and "OK" is not overwritten: the save says what
// it found, and a save that expects that replaces it, its content going to the backup.
TEST_F(SaveChangedTest, AChangeMadeSinceTheStartIsNotOverwritten) {
  const struct {
    const char* what;
    bool exists_at_start;
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"rewritten, same size", true, [](const std::string& p) { write_file(p, "megs: 64\n"); }},
      {"appended to", true, [](const std::string& p) { write_file(p, "megs: 32\nips: 1\n"); }},
      {"replaced", true,
       [](const std::string& p) {
         write_file(p + ".x", "megs: 32\n");
         ASSERT_EQ(std::rename((p + ".x").c_str(), p.c_str()), 0);
       }},
      {"removed", true, [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0); }},
      {"made", false, [](const std::string& p) { write_file(p, "megs: 8\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Backup());
    std::filesystem::remove(Path());
    if (c.exists_at_start) write_file(Path(), "megs: 32\n");
    config::SaveTarget target = note_save_target(Path());
    ::usleep(20000);  // so that a rewrite moves the modification time
    c.change(Path());
    const std::set<std::string> names = Names();
    const std::string theirs = file_exists(Path()) ? read_file(Path()) : "";

    const config::SaveResult refused = save_file(target, "mine\n", system_);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.changed);
    EXPECT_EQ(refused.error, Path() + ": it was changed by another program after the editor started");
    EXPECT_EQ(Names(), names);
    if (file_exists(Path())) {
      EXPECT_EQ(read_file(Path()), theirs);
    }

    target.expected = refused.found;
    ASSERT_TRUE(save_file(target, "mine\n", system_).ok);
    EXPECT_EQ(read_file(Path()), "mine\n");
    if (!theirs.empty()) {
      EXPECT_EQ(read_file(Backup()), theirs);
    }
  }
}

// Two editors started on the same file: the second "OK" finds the first one's save.
TEST_F(SaveChangedTest, TheSecondOfTwoEditorsFindsTheFirstOnesSave) {
  write_file(Path(), "old\n");
  const config::SaveTarget first = note_save_target(Path());
  const config::SaveTarget second = note_save_target(Path());
  FaultOps ops;
  ASSERT_TRUE(save_file(first, "first\n", ops).ok);
  const config::SaveResult result = save_file(second, "second\n", ops);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(read_file(Path()), "first\n");
  EXPECT_EQ(read_file(Backup()), "old\n");
  EXPECT_EQ(result.found, FileIdentity::OfPath(Path()));
}

// A link put at the file's name after the start is not followed, whatever it points to.
TEST_F(SaveChangedTest, ALinkPutAtTheNameAfterTheStartIsNotFollowed) {
  const std::string other = dir_ / "other";
  write_file(other, "other\n");
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "the file existed" : "there was no file");
    std::filesystem::remove(Path());
    if (existed) write_file(Path(), "old\n");
    const config::SaveTarget target = note_save_target(Path());
    std::filesystem::remove(Path());
    ASSERT_EQ(::symlink("other", Path().c_str()), 0);
    EXPECT_EQ(save_file(target, "new\n", system_).error,
              Path() + ": it was made a symbolic link after the editor started");
    EXPECT_EQ(read_file(other), "other\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_FALSE(file_exists(Backup()));
  }
}

// A link owned by another user than this one or root is not followed, as the kernel does
// in shared folders.
TEST_F(SaveChangedTest, AnotherUsersLinkIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's link";
  write_file(dir_ / "real", "old\n");
  ASSERT_EQ(::symlink("real", Path().c_str()), 0);
  ASSERT_EQ(::lchown(Path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(save_file(Path(), "new\n").error, Path() + ": a link on its path is owned by another user");
  EXPECT_EQ(read_file(dir_ / "real"), "old\n");
  ASSERT_EQ(::lchown(Path().c_str(), 0, 0), 0);
  EXPECT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_EQ(read_file(dir_ / "real"), "new\n");
}

// Another program puts a file at the name just before the swap: the swap gets it back
// instead of the file checked, swaps it back, and the save reports the change; the
// backup already holds the content the user saw.
class IntrudingOps : public FaultOps {
 public:
  explicit IntrudingOps(std::string path) : path_(std::move(path)) {}

 protected:
  int Before(Call call) override {
    if (call == Call::kExchange && !done_) {
      done_ = true;
      write_file(path_ + ".theirs", "theirs\n");
      if (std::rename((path_ + ".theirs").c_str(), path_.c_str()) != 0) return -errno;
    }
    return FaultOps::Before(call);
  }

 private:
  std::string path_;
  bool done_ = false;
};

TEST_F(SaveChangedTest, ASwapThatGetsAnotherFileFails) {
  write_file(Path(), "old\n");
  write_file(Backup(), "older\n");
  IntrudingOps ops(Path());
  const config::SaveResult result = save_file(Path(), "new\n", ops);
  EXPECT_EQ(result.error, Path() + ": it was changed by another program after the editor started");
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(result.found, FileIdentity::OfPath(Path()));
  EXPECT_EQ(read_file(Path()), "theirs\n");
  EXPECT_EQ(read_file(Backup()), "old\n");
  EXPECT_EQ(Names(), (std::set<std::string>{".vimborc", ".vimborc.bak"}));
}

// A save waits for another one's lock on the folder, up to a bound; a lock held longer,
// or a file system that keeps no such locks, does not stop it.
TEST_F(SaveChangedTest, ASaveWaitsForTheFolderLock) {
  write_file(Path(), "old\n");
  const int held = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::thread release([held] {
    ::usleep(300000);
    ::flock(held, LOCK_UN);
  });
  EXPECT_TRUE(save_file(Path(), "new\n").ok);
  release.join();
  ::close(held);
  EXPECT_EQ(read_file(Path()), "new\n");

  for (const int error : {EWOULDBLOCK, ENOLCK}) {
    FaultOps ops;
    ops.Fail(Call::kLock, error);
    const std::string content = "newer " + std::to_string(error) + "\n";
    EXPECT_TRUE(save_file(Path(), content, ops).ok);
    EXPECT_EQ(read_file(Path()), content);
  }
}

// On a file system that keeps no owners or modes, setting them is refused; the save goes
// on, replacing the file or writing it in place.
TEST_F(SaveChangedTest, FileSystemsWithoutModesStillSave) {
  for (const bool in_place : {false, true}) {
    for (const auto& [call, error] : {std::pair{Call::kChmod, ENOSYS},
                                      std::pair{Call::kChmod, EOPNOTSUPP},
                                      std::pair{Call::kChown, ENOSYS}}) {
      // Only root can make a file whose group the new one must be given.
      if (call == Call::kChown && ::geteuid() != 0) continue;
      SCOPED_TRACE(std::string(in_place ? "in place, " : "replaced, ") + std::to_string(error));
      write_file(Path(), "old\n");
      const std::string other = dir_ / "other-name";
      std::filesystem::remove(other);
      if (in_place) {
        ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
      }
      if (call == Call::kChown) {
        ASSERT_EQ(::chown(Path().c_str(), 0, 65534), 0);
      }
      FaultOps ops;
      ops.Fail(call, error);
      const config::SaveResult result = save_file(Path(), "new\n", ops);
      EXPECT_TRUE(result.ok) << result.error;
      EXPECT_EQ(read_file(Path()), "new\n");
      EXPECT_EQ(read_file(Backup()), "old\n");
    }
  }
}

// The pid of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// What a killed save left under staging names is removed by the next save where it holds
// nothing the folder would lose: new content no save finished, or a second name or a copy
// of the target or the backup. A copy of anything else stays, and so does what a running
// process (this one too) left, another user's name, and a name of another form.
TEST_F(SaveChangedTest, LeftoversOfEndedSavesAreRemovedWhereRedundant) {
  write_file(Path(), "old\n");
  write_file(Backup(), "older\n");
  const pid_t ended = ended_process();
  const std::string dead = ".vimborc.vimborc-editor-" + std::to_string(ended) + "-";
  const auto name = [&dead](const char* random, const char* role) {
    return dead + random + role;
  };
  write_file(dir_ / name("0a", ".new"), "unsaved\n");
  write_file(dir_ / name("0b", ".old"), "old\n");     // a copy of the target
  write_file(dir_ / name("0c", ".old"), "older\n");   // a copy of the backup
  ASSERT_EQ(::link(Path().c_str(), (dir_ / name("0d", ".old")).c_str()), 0);
  const std::string only_copy = name("0e", ".old");
  write_file(dir_ / only_copy, "a version no other file holds\n");
  const std::string live = ".vimborc.vimborc-editor-1-0f.new";
  const std::string own = ".vimborc.vimborc-editor-" + std::to_string(::getpid()) + "-10.new";
  const std::string unrelated = ".vimborc.vimborc-editor-x.new";
  const std::string folder = name("11", ".new");
  for (const std::string& other : {live, own, unrelated}) write_file(dir_ / other, "x");
  ASSERT_EQ(::mkdir((dir_ / folder).c_str(), 0700), 0);
  EXPECT_EQ(config::staging_process(name("0a", ".new")), ended);
  EXPECT_EQ(config::staging_process(unrelated), 0);

  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_EQ(Names(), (std::set<std::string>{".vimborc", ".vimborc.bak", only_copy, live, own,
                                            unrelated, folder}));
  EXPECT_EQ(read_file(Backup()), "old\n");
}

// Staging names are new for every save, so another user cannot make them first: planted
// files and folders under every name this process could have had before do not stop it.
TEST_F(SaveChangedTest, PlantedStagingNamesDoNotStopTheSave) {
  write_file(Path(), "old\n");
  const std::string pid = std::to_string(::getpid());
  for (const char* role : {".new", ".old", ".pending"}) {
    write_file(dir_ / (".vimborc.vimborc-editor-" + pid + role), "planted");
    ASSERT_EQ(::mkdir((dir_ / (".vimborc.vimborc-editor-" + pid + "-0" + role)).c_str(), 0700), 0);
  }
  const std::set<std::string> planted = Names();
  for (const auto& [call, error] : {std::pair{Call::kWrite, 0}, std::pair{Call::kOpenTemp, EOPNOTSUPP},
                                    std::pair{Call::kExchange, EINVAL}}) {
    FaultOps ops;
    if (error != 0) ops.Fail(call, error);
    const std::string content = "new " + std::to_string(error) + "\n";
    const config::SaveResult result = save_file(Path(), content, ops);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read_file(Path()), content);
  }
  std::set<std::string> expected = planted;
  expected.insert(".vimborc.bak");
  EXPECT_EQ(Names(), expected);
}

}  // namespace
