// Root saves into a folder another user owns while that user, in a second process, races
// the save: swapping a link to a root-only file in for the target, planting the backup as
// such a link, deleting the target. Whatever the save then does, the root-only file stays
// as it was, and its bytes appear in no file the other user can read: that user's process
// reads every file in the folder as it races, and the files left are checked after.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "AsUser.h"
#include "FaultOps.h"
#include "config/save/SaveFile.h"
#include "TempDir.h"

namespace {

constexpr int kSaves = 300;
const std::string kSecret = "root-only secret\n";

// Whether any regular file in `folder` that `open` lets this process read holds the
// secret. Links are not followed: a link the user made leads where the user may go.
bool secret_in(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    char block[4096];
    const ssize_t got = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                            ? ::read(fd, block, sizeof block)
                            : 0;
    ::close(fd);
    if (got > 0 && std::string(block, got).find(kSecret) != std::string::npos) found = true;
  }
  ::closedir(dir);
  return found;
}

// The other user, racing: `move` is one round of its moves in the folder. It looks for
// the secret after each and tells through `report` when it sees it.
pid_t start_rival(const std::string& folder, const std::function<void()>& move, int report) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
      ::setresuid(kUser, kUser, kUser) != 0)
    ::_exit(2);
  for (;;) {
    move();
    if (secret_in(folder) && ::write(report, "!", 1) < 0) ::_exit(3);
  }
}

// A move of the race, which may find the name taken.
void try_symlink(const std::string& to, const std::string& link) {
  if (::symlink(to.c_str(), link.c_str()) != 0) return;
}

class SaveAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!is_root()) GTEST_SKIP() << "needs root to save as root beside another user";
    // The secret in a folder only root may enter; the shared folder is the user's.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(Private().c_str(), 0700), 0);
    write_file(Secret(), kSecret);
    ASSERT_EQ(::chmod(Secret().c_str(), 0640), 0);  // as /etc/shadow is, for its group
    // New files in the shared folder take its group, the user's.
    ASSERT_EQ(::mkdir(Shared().c_str(), 0755), 0);
    ASSERT_EQ(::chown(Shared().c_str(), kUser, kGroup), 0);
    ASSERT_EQ(::chmod(Shared().c_str(), 02775), 0);
    write_file(Path(), "megs: 16\n");
  }
  std::string Private() const { return dir_ / "private"; }
  std::string Secret() const { return Private() + "/secret"; }
  std::string Shared() const { return dir_ / "shared"; }
  std::string Path() const { return Shared() + "/.vimborc"; }

  // Root saves again and again while the rival makes its moves; then the rival stops and
  // the folder is checked.
  void SaveWhileRacing(const std::function<void()>& move) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t rival = start_rival(Shared(), move, ends[1]);
    ::close(ends[1]);
    int saved = 0;
    for (int i = 0; i < kSaves; ++i) {
      // Every other save is made while the rival stands still (wherever it stopped), so
      // that saves do go through; the others race it.
      const bool still = i % 2 == 1;
      if (still) {
        int stopped = 0;
        ::kill(rival, SIGSTOP);
        ASSERT_EQ(::waitpid(rival, &stopped, WUNTRACED), rival);
      }
      ::usleep(static_cast<useconds_t>(i % 7) * 100);  // the rival's moves fall in ever other steps
      const config::SaveTarget target = config::note_save_target(Path());
      config::FileOps ops;
      if (config::save_file(target, "megs: " + std::to_string(i) + "\n", ops).ok) ++saved;
      if (still) ::kill(rival, SIGCONT);
    }
    ::kill(rival, SIGKILL);
    int status = 0;
    ::waitpid(rival, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the other user's process ended early: " << status;
    char seen = 0;
    EXPECT_EQ(::read(ends[0], &seen, 1), 0) << "the other user read the secret";
    ::close(ends[0]);
    EXPECT_EQ(read_file(Secret()), kSecret);
    EXPECT_EQ(info_of(Secret()).st_uid, 0u);
    std::printf("%d of %d saves went through\n", saved, kSaves);
    EXPECT_GE(saved, kSaves / 20) << "saves must go through, at least while the rival stands still";
    // What is left, read as the other user.
    EXPECT_EQ(as_user([this] { return secret_in(Shared()) ? std::string("seen") : ""; }), "");
  }

  TempDir dir_;
};

// A rename of a prepared link over the target, then of a regular file back.
TEST_F(SaveAttackTest, ALinkSwappedInForTheTarget) {
  const std::string path = Path();
  const std::string secret = Secret();
  SaveWhileRacing([path, secret] {
    try_symlink(secret, path + ".link");
    ::rename((path + ".link").c_str(), path.c_str());
    const int fd = ::open((path + ".file").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) ::close(fd);
    ::rename((path + ".file").c_str(), path.c_str());
  });
}

// The backup planted as a link to the secret, and the target deleted while root saves.
TEST_F(SaveAttackTest, ABackupLinkedToASecretAndTheTargetDeleted) {
  const std::string path = Path();
  const std::string secret = Secret();
  SaveWhileRacing([path, secret] {
    ::unlink((path + ".bak").c_str());
    try_symlink(secret, path + ".bak");
    ::unlink(path.c_str());
  });
}

// Root noted a path through a folder another user may rename; that user then puts a link
// to a root-only folder in its place. The save follows no such link: nothing is made or
// replaced in the root-only folder, and the failure names the path root gave.
TEST_F(SaveAttackTest, AFolderSwappedForAnotherUsersLinkIsNotFollowed) {
  const std::string folder = Shared() + "/d";
  const std::string path = folder + "/.vimborc";
  const std::string root_only = Private() + "/.vimborc";
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "root's own file in the root-only folder" : "no file there");
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(folder + "0");
    std::filesystem::remove(root_only);
    ASSERT_EQ(as_user([&] { return ::mkdir(folder.c_str(), 0755) == 0 ? "" : "mkdir"; }), "");
    if (existing) write_file(root_only, "root's own\n");
    const config::SaveTarget target = config::note_save_target(path);
    ASSERT_EQ(as_user([&] {
                return ::rename(folder.c_str(), (folder + "0").c_str()) == 0 &&
                               ::symlink(Private().c_str(), folder.c_str()) == 0
                           ? ""
                           : "swap";
              }),
              "");
    config::FileOps ops;
    const config::SaveResult result = config::save_file(target, "megs: 1\n", ops);
    EXPECT_EQ(result.error, path + ": a link on its path is owned by another user");
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(file_exists(root_only), existing);
    if (existing) {
      EXPECT_EQ(read_file(root_only), "root's own\n");
    }
    const std::set<std::string> left =
        existing ? std::set<std::string>{"secret", ".vimborc"} : std::set<std::string>{"secret"};
    EXPECT_EQ(names_in(Private()), left);
    EXPECT_TRUE(names_in(folder + "0").empty());
  }
}

}  // namespace
