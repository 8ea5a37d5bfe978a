// A save writes only over the file noted when the editor started: a file another program
// changed, made or removed since, or a link put at its name, is not written; a second save
// into the folder waits for the first; leftovers of a killed save go at the next one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>

#include "AsUser.h"
#include "FaultOps.h"
#include "config/save/SaveFile.h"
#include "config/save/StagingName.h"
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
  EXPECT_EQ(result.found, identity_of(Path()));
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
  EXPECT_EQ(result.found, identity_of(Path()));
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
  // A name taken meanwhile (the link of the staged file fails once) is drawn again.
  for (const auto& [call, error, nth] : {std::tuple{Call::kWrite, 0, 0},
                                         std::tuple{Call::kOpenTemp, EOPNOTSUPP, 0},
                                         std::tuple{Call::kExchange, EINVAL, 0},
                                         std::tuple{Call::kLink, EEXIST, 1}}) {
    FaultOps ops;
    if (error != 0) ops.Fail(call, error, nth);
    const std::string content = "new " + std::to_string(error) + "\n";
    const config::SaveResult result = save_file(Path(), content, ops);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read_file(Path()), content);
  }
  std::set<std::string> expected = planted;
  expected.insert(".vimborc.bak");
  EXPECT_EQ(Names(), expected);
}

// The folder on the path is renamed and another put in its place after the start: the
// save writes into neither, and reports the change under the path the user gave; asked
// for, it writes into the folder now at the path.
TEST_F(SaveChangedTest, AnotherFolderAtThePathIsAChange) {
  const std::string folder = dir_ / "d";
  const std::string path = folder + "/.vimborc";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  write_file(path, "old\n");
  config::SaveTarget target = note_save_target(path);
  ASSERT_EQ(std::rename(folder.c_str(), (dir_ / "d0").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const config::SaveResult result = save_file(target, "new\n", system_);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(result.error, path + ": it was changed by another program after the editor started");
  EXPECT_FALSE(file_exists(path));
  EXPECT_EQ(read_file(dir_ / "d0/.vimborc"), "old\n");
  EXPECT_FALSE(file_exists(dir_ / "d0/.vimborc.bak"));

  config::expect_found(target, result);
  ASSERT_TRUE(save_file(target, "new\n", system_).ok);
  EXPECT_EQ(read_file(path), "new\n");
  EXPECT_EQ(names_in(dir_ / "d0"), std::set<std::string>{".vimborc"});
}

// A shared lock on the folder, which anyone who may read it can take, delays the save by
// the lock's wait at most, and does not stop it.
TEST_F(SaveChangedTest, AnotherUsersLockOnTheFolderDoesNotStopTheSave) {
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  write_file(Path(), "old\n");
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(ends[0]);
    if (is_root() && (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
                      ::setresuid(kUser, kUser, kUser) != 0))
      ::_exit(2);
    const int fd = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0 || ::write(ends[1], "l", 1) != 1) ::_exit(3);
    for (;;) ::pause();
  }
  ::close(ends[1]);
  char locked = 0;
  ASSERT_EQ(::read(ends[0], &locked, 1), 1) << "the other user could not lock the folder";
  ::close(ends[0]);
  const config::SaveResult result = save_file(Path(), "new\n");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(read_file(Path()), "new\n");
  EXPECT_EQ(read_file(Backup()), "old\n");
}

// Appends a line to a file at one of the save's calls, as another program would.
class AppendingOps : public FaultOps {
 public:
  AppendingOps(std::string path, int at) : path_(std::move(path)), at_(at) {}
  bool appended() const { return appended_; }

 protected:
  int Before(Call call) override {
    if (++count_ == at_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      appended_ = fd >= 0 && ::write(fd, kAppended, std::strlen(kAppended)) > 0;
      if (fd >= 0) ::close(fd);
    }
    return FaultOps::Before(call);
  }

 public:
  static constexpr const char* kAppended = "appended by another program\n";

 private:
  std::string path_;
  int at_;
  int count_ = 0;
  bool appended_ = false;
};

// Another program appends to the file at each step of the save in turn. Up to the last
// look before the target is replaced or written over, the save reports the change and
// leaves the file as that program made it; after it, the append is in the new file.
// Written in place, the call that writes the new bytes over the old can follow no look:
// an append made just before it is the one the save cannot see.
TEST_F(SaveChangedTest, AnAppendAtAnyStepIsAskedAboutOrKept) {
  const std::string kOld = "old content\n";
  const std::string kNew = "new content, longer than the old and the append together\n";
  const std::string appended = kOld + AppendingOps::kAppended;
  const struct {
    const char* name;
    bool linked;
    Call lacks;
    int error;
  } ways[] = {{"replaced", false, Call::kOpenFolder, 0},
              {"in place", true, Call::kOpenFolder, 0},
              {"no unnamed files", false, Call::kOpenTemp, EOPNOTSUPP},
              {"no swap", false, Call::kExchange, EINVAL}};
  const std::string other = dir_ / "other-name";
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    const auto prepare = [&] {
      std::filesystem::remove(other);
      std::filesystem::remove(Backup());
      write_file(Path(), kOld);
      if (way.linked) {
        ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
      }
    };
    // The call that writes over the old bytes: the last write of a save in place.
    prepare();
    FaultOps plain;
    if (way.error != 0) plain.Fail(way.lacks, way.error);
    ASSERT_TRUE(save_file(note_save_target(Path()), kNew, plain).ok);
    int overwrite = 0;
    for (std::size_t i = 0; i < plain.calls().size(); ++i) {
      if (way.linked && plain.calls()[i] == Call::kWrite) overwrite = static_cast<int>(i) + 1;
    }
    int step = 1;
    for (;; ++step) {
      SCOPED_TRACE("appended before call " + std::to_string(step));
      ASSERT_LT(step, 200) << "the save never ended";
      prepare();
      const config::SaveTarget target = note_save_target(Path());
      AppendingOps ops(Path(), step);
      if (way.error != 0) ops.Fail(way.lacks, way.error);
      const config::SaveResult result = save_file(target, kNew, ops);
      if (!ops.appended()) {
        EXPECT_TRUE(result.ok) << result.error;
        break;
      }
      const std::string now = read_file(Path());
      if (!result.ok) {
        EXPECT_TRUE(result.changed) << result.error;
        EXPECT_EQ(now, appended);
      } else if (step != overwrite) {
        EXPECT_EQ(now, kNew + AppendingOps::kAppended);
      }
    }
    std::printf("%s: an append before each of %d calls\n", way.name, step - 1);
  }
}

}  // namespace
