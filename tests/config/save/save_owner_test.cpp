// Saving as an ordinary user, and as root, keeps what writing the file in place keeps:
// a file the user may not write is not replaced, and owner, group and mode stay. The
// tests that need files of two users skip without root.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "AsUser.h"
#include "FaultOps.h"
#include "config/save/SaveFile.h"
#include "TempDir.h"

namespace {

class SaveOwnerTest : public ::testing::Test {
 protected:
  // The folder is the user's, as a home folder is.
  void SetUp() override { ASSERT_EQ(::chown(dir_.path().c_str(), kUser, kGroup), 0); }
  std::string Path() const { return dir_ / ".vimborc"; }
  std::string Backup() const { return Path() + ".bak"; }
  // A file with that content, owner and mode.
  void Make(const std::string& path, uid_t owner, gid_t group, mode_t mode) const {
    write_file(path, "old\n");
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  TempDir dir_;
};

#define NEEDS_ROOT() \
  if (!is_root()) GTEST_SKIP() << "needs root to make files of two users"

// What opening the file for writing would refuse is refused, and nothing changes.
TEST_F(SaveOwnerTest, AFileTheUserMayNotWriteIsNotReplaced) {
  const struct {
    const char* what;
    uid_t owner;
    mode_t mode;
  } cases[] = {{"write-protected", kUser, 0444}, {"another user's", 0, 0644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != kUser && !is_root()) continue;
    Make(Path(), c.owner, c.owner == 0 ? 0 : kGroup, c.mode);
    EXPECT_EQ(save_as_user(Path(), "new\n"), Path() + ": " + std::strerror(EACCES));
    EXPECT_EQ(read_file(Path()), "old\n");
    EXPECT_EQ(info_of(Path()).st_uid, c.owner);
    EXPECT_FALSE(file_exists(Backup()));
  }
}

TEST_F(SaveOwnerTest, AReadOnlyFolderIsReported) {
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
  EXPECT_EQ(save_as_user(Path(), "x"), Path() + ": its folder cannot be written");
  EXPECT_FALSE(file_exists(Path()));
}

// A file the user may write in a folder the user may not: its backup cannot be made, and
// the failure says it is the folder.
TEST_F(SaveOwnerTest, AWritableFileInAReadOnlyFolderNamesTheFolder) {
  NEEDS_ROOT();
  Make(Path(), kUser, kGroup, 0644);
  ASSERT_EQ(::chown(dir_.path().c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  EXPECT_EQ(save_as_user(Path(), "new\n"), Path() + ": its folder cannot be written");
  EXPECT_EQ(read_file(Path()), "old\n");
  EXPECT_FALSE(file_exists(Backup()));
}

TEST_F(SaveOwnerTest, AHardLinkedFileStaysOneFile) {
  Make(Path(), kUser, kGroup, 0600);
  const std::string other = dir_ / "other-name";
  ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
  EXPECT_EQ(save_as_user(Path(), "new\n"), "");
  EXPECT_EQ(read_file(other), "new\n");
  EXPECT_EQ(read_file(Backup()), "old\n");
}

// Another user's file that this user may write is written in place: it stays that user's.
TEST_F(SaveOwnerTest, AnotherUsersWritableFileKeepsItsOwner) {
  NEEDS_ROOT();
  Make(Path(), 0, 0, 0666);
  const ino_t inode = info_of(Path()).st_ino;
  EXPECT_EQ(save_as_user(Path(), "new\n"), "");
  EXPECT_EQ(read_file(Path()), "new\n");
  const struct stat after = info_of(Path());
  EXPECT_EQ(after.st_ino, inode);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, 0u);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  // The backup stays this user's, in this user's group: the group may not read it.
  EXPECT_EQ(read_file(Backup()), "old\n");
  EXPECT_EQ(info_of(Backup()).st_gid, kGroup);
  EXPECT_EQ(info_of(Backup()).st_mode & 07777, 0606u);
}

// A member of the target's group saving another user's file in place gives the backup the
// target's group, so that no one else of the saver's own group reads it.
TEST_F(SaveOwnerTest, ABackupMadeInPlaceKeepsTheTargetsGroup) {
  NEEDS_ROOT();
  constexpr gid_t kShared = 4242;
  Make(Path(), 0, kShared, 0660);
  EXPECT_EQ(as_user([this] { return config::save_file(Path(), "new\n").error; }, {kShared}), "");
  EXPECT_EQ(read_file(Path()), "new\n");
  const struct stat backup = info_of(Backup());
  EXPECT_EQ(backup.st_uid, kUser);
  EXPECT_EQ(backup.st_gid, kShared);
  EXPECT_EQ(backup.st_mode & 07777, 0660u);
}

TEST_F(SaveOwnerTest, AnotherUsersBackupIsNamed) {
  NEEDS_ROOT();
  Make(Path(), kUser, kGroup, 0644);
  Make(Backup(), 0, 0, 0644);
  EXPECT_EQ(save_as_user(Path(), "new\n"), Backup() + ": " + std::strerror(EACCES));
  EXPECT_EQ(read_file(Path()), "old\n");
}

// Root saving a user's file gives the new file the user's owner, group and mode; the old
// file, which becomes the backup, keeps them too, so the user's next save can replace it.
TEST_F(SaveOwnerTest, RootSavingAUsersFileKeepsItTheUsers) {
  NEEDS_ROOT();
  Make(Path(), kUser, kGroup, 0640);
  ASSERT_TRUE(config::save_file(Path(), "new\n").ok);
  for (const std::string& path : {Path(), Backup()}) {
    const struct stat info = info_of(path);
    EXPECT_EQ(info.st_uid, kUser) << path;
    EXPECT_EQ(info.st_gid, kGroup) << path;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << path;
  }
  EXPECT_EQ(save_as_user(Path(), "newer\n"), "");
  EXPECT_EQ(read_file(Path()), "newer\n");
  EXPECT_EQ(read_file(Backup()), "new\n");
}

// In a folder every user may write (sticky, as /tmp), another user plants the backup's
// name: a dangling link, or their own file that anyone may write. The backup cannot take
// the name, so the save stops before the target changes, every time it is tried, and
// leaves nothing beside them.
TEST_F(SaveOwnerTest, ABackupPlantedInASharedFolderStopsTheSaveBeforeAnythingChanges) {
  NEEDS_ROOT();
  constexpr uid_t kOther = 4243;
  const std::string shared = dir_ / "shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string path = shared + "/v.vimborc";
  const std::string backup = path + ".bak";
  const struct {
    const char* what;
    std::function<void()> plant;
  } plants[] = {
      {"a dangling link",
       [&] {
         ASSERT_EQ(::symlink("nowhere", backup.c_str()), 0);
         ASSERT_EQ(::lchown(backup.c_str(), kOther, kOther), 0);
       }},
      {"a file anyone may write",
       [&] {
         write_file(backup, "theirs\n");
         ASSERT_EQ(::chown(backup.c_str(), kOther, kOther), 0);
         ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
       }},
  };
  for (const auto& plant : plants) {
    SCOPED_TRACE(plant.what);
    std::filesystem::remove(backup);
    Make(path, kUser, kGroup, 0644);
    plant.plant();
    for (int press = 1; press <= 2; ++press) {
      EXPECT_EQ(save_as_user(path, "new\n"), backup + ": " + std::strerror(EPERM)) << press;
      EXPECT_EQ(read_file(path), "old\n");
      EXPECT_EQ(names_in(shared), (std::set<std::string>{"v.vimborc", "v.vimborc.bak"}));
    }
  }
}

}  // namespace
