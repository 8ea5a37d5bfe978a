#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "FaultOps.h"
#include "config/save/SaveFile.h"
#include "config/save/SiblingName.h"
#include "TempDir.h"

namespace {

using config::save_file;
using Call = config::FileOps::Call;

mode_t mode_of(const std::string& path) { return info_of(path).st_mode & 07777; }

std::string failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

class SaveFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / ".vimborc"; }
  std::string Backup() const { return Path() + ".bak"; }
  std::set<std::string> Names() const { return names_in(dir_.path()); }
  TempDir dir_;
};

TEST_F(SaveFileTest, CreatesANewFileWithTheUmasksMode) {
  const mode_t old_mask = ::umask(027);
  const config::SaveResult result = save_file(Path(), "megs: 32\n");
  ::umask(old_mask);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(read_file(Path()), "megs: 32\n");
  EXPECT_EQ(mode_of(Path()), 0640u);
  EXPECT_EQ(Names(), std::set<std::string>{".vimborc"});
}

TEST_F(SaveFileTest, ReplacingKeepsTheModeAndOneGenerationOfBackup) {
  write_file(Path(), "first\n");
  ASSERT_EQ(::chmod(Path().c_str(), 0604), 0);
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  EXPECT_EQ(read_file(Path()), "second\n");
  EXPECT_EQ(read_file(Backup()), "first\n");
  ASSERT_TRUE(save_file(Path(), "third\n").ok);
  EXPECT_EQ(read_file(Path()), "third\n");
  EXPECT_EQ(read_file(Backup()), "second\n");
  EXPECT_EQ(mode_of(Path()), 0604u);
  EXPECT_EQ(mode_of(Backup()), 0604u);
  EXPECT_EQ(Names(), (std::set<std::string>{".vimborc", ".vimborc.bak"}));
}

// The same content saved twice (a double "OK") keeps the backup of the file before it.
TEST_F(SaveFileTest, SavingTheSameContentAgainKeepsTheBackup) {
  write_file(Path(), "first\n");
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  EXPECT_EQ(read_file(Path()), "second\n");
  EXPECT_EQ(read_file(Backup()), "first\n");
}

TEST_F(SaveFileTest, ALinkStaysAndItsTargetIsReplaced) {
  ASSERT_EQ(::mkdir((dir_ / "real").c_str(), 0755), 0);
  write_file(dir_ / "real/rc", "old\n");
  ASSERT_EQ(::symlink("real/rc", Path().c_str()), 0);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(read_file(dir_ / "real/rc"), "new\n");
  EXPECT_EQ(read_file(dir_ / "real/rc.bak"), "old\n");
}

TEST_F(SaveFileTest, ADanglingLinkIsWrittenThrough) {
  ASSERT_EQ(::symlink("named", Path().c_str()), 0);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(read_file(dir_ / "named"), "new\n");
  EXPECT_FALSE(file_exists(dir_ / "named.bak"));
}

// Every name of a file with several links shows the new content: it is written in place,
// after its old content went to the backup.
TEST_F(SaveFileTest, AHardLinkedFileStaysOneFile) {
  write_file(Path(), "old content\n");
  const std::string other = dir_ / "other-name";
  ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
  const ino_t inode = info_of(Path()).st_ino;
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_EQ(read_file(Path()), "new\n");
  EXPECT_EQ(read_file(other), "new\n");
  EXPECT_EQ(info_of(Path()).st_ino, inode);
  EXPECT_EQ(info_of(Path()).st_nlink, 2u);
  EXPECT_EQ(read_file(Backup()), "old content\n");
  EXPECT_EQ(Names(), (std::set<std::string>{".vimborc", ".vimborc.bak", "other-name"}));
}

TEST_F(SaveFileTest, FailuresNameTheFileAndTheReason) {
  const std::string missing = dir_ / "no/such/folder/.vimborc";
  EXPECT_EQ(save_file(missing, "x").error, failure(missing, ENOENT));
  ASSERT_EQ(::mkdir(Path().c_str(), 0755), 0);
  const config::SaveResult result = save_file(Path(), "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, failure(Path(), EISDIR));

  const std::string fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string device = dir_ / "device";
  ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
  for (const std::string& path : {fifo, device}) {
    EXPECT_EQ(save_file(path, "x").error, path + ": it is not a regular file") << path;
  }
}

// A backup that cannot be replaced stops the save, and the failure names the backup. A
// link there is replaced as a name: what it points to is neither read nor written.
TEST_F(SaveFileTest, TheBackupIsNeverFollowed) {
  write_file(Path(), "current\n");
  ASSERT_EQ(::mkdir(Backup().c_str(), 0755), 0);
  EXPECT_EQ(save_file(Path(), "new\n").error, failure(Backup(), EISDIR));
  ASSERT_EQ(::rmdir(Backup().c_str()), 0);
  ASSERT_EQ(::mkfifo(Backup().c_str(), 0644), 0);
  EXPECT_EQ(save_file(Path(), "new\n").error, Backup() + ": it is not a regular file");
  EXPECT_EQ(read_file(Path()), "current\n");
  ASSERT_EQ(::unlink(Backup().c_str()), 0);

  const std::string secret = dir_ / "secret";
  write_file(secret, "secret\n");
  ASSERT_EQ(::symlink("secret", Backup().c_str()), 0);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_FALSE(std::filesystem::is_symlink(Backup()));
  EXPECT_EQ(read_file(Backup()), "current\n");
  EXPECT_EQ(read_file(secret), "secret\n");
}

// Writes one byte per call, or nothing at all.
class StingyOps : public FaultOps {
 public:
  explicit StingyOps(long most) : most_(most) {}
  long Write(int fd, const void* data, std::size_t size) override {
    return FileOps::Write(fd, data, std::min<std::size_t>(size, most_));
  }

 private:
  std::size_t most_;
};

TEST_F(SaveFileTest, ShortWritesAreContinuedAndNoProgressIsAFullDisk) {
  write_file(Path(), "old\n");
  const std::string content(10000, 'x');
  StingyOps one_byte(1);
  ASSERT_TRUE(save_file(Path(), content, one_byte).ok);
  EXPECT_EQ(read_file(Path()), content);
  StingyOps stalled(0);
  EXPECT_EQ(save_file(Path(), "new\n", stalled).error, failure(Path(), ENOSPC));
  EXPECT_EQ(read_file(Path()), content);
  EXPECT_EQ(read_file(Backup()), "old\n");
}

// Where the file system has no unnamed files, or cannot swap two names, the save takes
// another way to the same end.
TEST_F(SaveFileTest, FileSystemsWithoutUnnamedFilesOrSwapsStillSave) {
  const struct {
    const char* what;
    Call refused;
    int error;
  } cases[] = {{"no unnamed files", Call::kOpenTemp, EOPNOTSUPP},
               {"no swap", Call::kExchange, EINVAL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(Path(), "old\n");
    std::filesystem::remove(Backup());
    ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
    FaultOps ops;
    ops.Fail(c.refused, c.error);
    ASSERT_TRUE(save_file(Path(), "new\n", ops).ok);
    EXPECT_EQ(read_file(Path()), "new\n");
    EXPECT_EQ(read_file(Backup()), "old\n");
    EXPECT_EQ(mode_of(Path()), 0640u);
    EXPECT_EQ(Names(), (std::set<std::string>{".vimborc", ".vimborc.bak"}));
    std::filesystem::remove(Path());
    FaultOps fresh;
    fresh.Fail(c.refused, c.error);
    ASSERT_TRUE(save_file(Path(), "made\n", fresh).ok);
    EXPECT_EQ(read_file(Path()), "made\n");
  }
}

// A file system that refuses to set a file's length (some FUSE drivers) still saves
// where the length need not be set: the copy of the old content and a longer new one.
TEST_F(SaveFileTest, AFileSystemThatRefusesToSetLengthsStillSaves) {
  const std::string other = dir_ / "other-name";
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "written in place" : "replaced");
    write_file(Path(), "old\n");
    std::filesystem::remove(other);
    if (in_place) {
      ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
    }
    FaultOps ops;
    ops.Fail(Call::kTruncate, EPERM);
    const config::SaveResult result = save_file(Path(), "longer new content\n", ops);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read_file(Path()), "longer new content\n");
    EXPECT_EQ(read_file(Backup()), "old\n");
  }
}

// A target whose name is as long as a name may be still saves; its backup gets a
// shortened name that stays the same from one save to the next.
TEST_F(SaveFileTest, LongNamesSave) {
  const std::string longest = dir_ / std::string(255, 'n');
  write_file(longest, "old\n");
  ASSERT_TRUE(save_file(longest, "new\n").ok);
  ASSERT_TRUE(save_file(longest, "newer\n").ok);
  const std::string backup = dir_ / config::sibling_name(std::string(255, 'n'), ".bak");
  EXPECT_EQ(read_file(longest), "newer\n");
  EXPECT_EQ(read_file(backup), "new\n");
  EXPECT_EQ(Names().size(), 2u);

  const std::string fits = dir_ / std::string(251, 'f');  // "<name>.bak" is 255 bytes
  write_file(fits, "old\n");
  ASSERT_TRUE(save_file(fits, "new\n").ok);
  EXPECT_EQ(read_file(fits + ".bak"), "old\n");
}

TEST(SiblingNameTest, FitsTheLimitAndTellsNamesApart) {
  EXPECT_EQ(config::sibling_name(".vimborc", ".bak"), ".vimborc.bak");
  EXPECT_EQ(config::sibling_name("abcdef", ".bak", 10), "abcdef.bak");
  const std::string a = config::sibling_name(std::string(20, 'a') + "1", ".bak", 20);
  const std::string b = config::sibling_name(std::string(20, 'a') + "2", ".bak", 20);
  EXPECT_EQ(a.size(), 20u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(0, 7), "aaaaaaa");
  EXPECT_EQ(a.substr(7, 1), "~");
  EXPECT_EQ(a.substr(16), ".bak");
  // "é" is two bytes: the cut does not split it.
  const std::string cut = config::sibling_name("ab\xc3\xa9" + std::string(30, 'x'), ".bak", 16);
  EXPECT_EQ(cut.substr(0, 3), "ab~");
  EXPECT_EQ(cut.size(), 15u);
}

// One system call fails: the failure names the file it is about, and the file and its
// backup are as they were, with nothing left beside them.
enum About { kFile, kBackup };

struct FailureCase {
  const char* name;
  Call call;
  int nth;
  int error;
  About replaced;  // what the failure names when the file is replaced
  About in_place;  // and when it is written in place, where the backup is written first
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FileOpsFailure : public SaveFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileOpsFailure, LeavesTheFileAndItsBackupAsTheyWere) {
  const FailureCase& c = GetParam();
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "written in place" : "replaced");
    write_file(Path(), "current\n");
    write_file(Backup(), "older\n");
    const std::string other = dir_ / "other-name";
    if (in_place) {
      ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
    }
    FaultOps ops;
    ops.Fail(c.call, c.error, c.nth);
    const config::SaveResult result = save_file(Path(), "new\n", ops);
    EXPECT_FALSE(result.ok);
    const About about = in_place ? c.in_place : c.replaced;
    EXPECT_EQ(result.error, failure(about == kBackup ? Backup() : Path(), c.error));
    EXPECT_EQ(read_file(Path()), "current\n");
    EXPECT_EQ(read_file(Backup()), "older\n");
    std::set<std::string> expected = {".vimborc", ".vimborc.bak"};
    if (in_place) expected.insert("other-name");
    EXPECT_EQ(Names(), expected);
    std::filesystem::remove(other);
  }
}

// The file is opened and its backup looked at first; then the new file (or, written in
// place, the backup's copy) is made, given its mode, written and synced, and staged under
// its own name, which it leaves again on failure.
INSTANTIATE_TEST_SUITE_P(Each, FileOpsFailure, ::testing::Values(
    FailureCase{"open_folder", Call::kOpenFolder, 1, EACCES, kFile, kFile},
    FailureCase{"lock", Call::kLock, 1, EIO, kFile, kFile},
    FailureCase{"stat", Call::kStat, 1, EIO, kFile, kFile},
    FailureCase{"open_target", Call::kOpenTarget, 1, EACCES, kFile, kFile},
    FailureCase{"backup_stat", Call::kStat, 3, EIO, kBackup, kBackup},
    FailureCase{"backup_access", Call::kAccess, 2, EACCES, kBackup, kBackup},
    FailureCase{"open_temp", Call::kOpenTemp, 1, EACCES, kFile, kBackup},
    FailureCase{"chmod", Call::kChmod, 1, EPERM, kFile, kBackup},
    FailureCase{"write", Call::kWrite, 1, ENOSPC, kFile, kBackup},
    FailureCase{"fsync", Call::kSync, 1, EIO, kFile, kBackup},
    FailureCase{"link", Call::kLink, 1, EDQUOT, kFile, kBackup},
    FailureCase{"close", Call::kClose, 1, EIO, kFile, kBackup}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A failure once the new content is staged. The backup is made before the target
// changes, so a failure at the backup leaves both as they were, and a failure after it
// leaves the old content in the backup.
TEST_F(SaveFileTest, LateFailuresKeepTheOldContentSomewhere) {
  const std::set<std::string> two = {".vimborc", ".vimborc.bak"};
  write_file(Path(), "current\n");
  write_file(Backup(), "older\n");
  // The backup cannot take the old file's name (a backup another user planted in a
  // shared folder): nothing changed.
  FaultOps rename_fails;
  rename_fails.Fail(Call::kRename, EPERM);
  EXPECT_EQ(save_file(Path(), "new\n", rename_fails).error, failure(Backup(), EPERM));
  EXPECT_EQ(read_file(Path()), "current\n");
  EXPECT_EQ(read_file(Backup()), "older\n");
  EXPECT_EQ(Names(), two);

  // The swap fails after the old file became the backup: the target is as it was.
  FaultOps swap_fails;
  swap_fails.Fail(Call::kExchange, EIO);
  EXPECT_EQ(save_file(Path(), "new\n", swap_fails).error, failure(Path(), EIO));
  EXPECT_EQ(read_file(Path()), "current\n");
  EXPECT_EQ(read_file(Backup()), "current\n");
  EXPECT_EQ(Names(), two);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_EQ(read_file(Backup()), "current\n");
  EXPECT_EQ(info_of(Path()).st_nlink, 1u);
  write_file(Path(), "current\n");

  // Written in place: the backup's copy cannot take its name (nothing changed), or the
  // target fails once the backup holds the old content. A target left cut short is no
  // version: the next save keeps the backup rather than copying it there.
  const std::string other = dir_ / "other-name";
  ASSERT_EQ(::link(Path().c_str(), other.c_str()), 0);
  const std::set<std::string> three = {".vimborc", ".vimborc.bak", "other-name"};
  for (const auto& [call, nth, error] : {std::tuple{Call::kRename, 1, EIO},
                                         std::tuple{Call::kWrite, 2, ENOSPC},
                                         std::tuple{Call::kTruncate, 1, EIO}}) {
    SCOPED_TRACE(static_cast<int>(call));
    write_file(Path(), "current\n");
    write_file(Backup(), "older\n");
    FaultOps ops;
    ops.Fail(call, error, nth);
    const bool backup_named = call != Call::kRename;
    EXPECT_EQ(save_file(Path(), "new\n", ops).error,
              failure(backup_named ? Path() : Backup(), error));
    EXPECT_EQ(read_file(Backup()), backup_named ? "current\n" : "older\n");
    EXPECT_EQ(read_file(other), read_file(Path()));
    if (!backup_named) {
      EXPECT_EQ(Names(), three);
      continue;
    }
    EXPECT_EQ(Names().size(), 4u) << "a mark that the target may be cut short";
    ASSERT_TRUE(save_file(Path(), "newer\n").ok);
    EXPECT_EQ(read_file(Path()), "newer\n");
    EXPECT_EQ(read_file(Backup()), "current\n");
    EXPECT_EQ(Names(), three);
  }
}

}  // namespace
