/*
 * Runs the save on real files in a temporary folder, then reads back the file, its backup, their
 * modes and the folder's names. The first tests choose the output path, and the ones after them
 * save with the default calls. The failure tests hand the save a table of calls in which one
 * function fails at a chosen moment. Two globals choose that moment and the errno, so a test must
 * set both just before its save.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "SaveFile.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

namespace {

using config::FileOps;
using config::save_file;

// Masks off the file type, so a regular file's 0100640 reads as 0640. Since stat follows links, a
// link gives its target's mode. When stat fails, the test is marked failed and the zeroed struct
// gives 0.
mode_t mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The names in the folder, to see that no temporary file is left behind.
std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  // The iterator leaves out "." and ".." but gives other names that start with a dot, so an empty
  // folder yields an empty set and a hidden leftover shows up.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// An empty variable counts as unset, and so does an empty home. A slash at the end of home is not
// doubled: "/home/u/" gives "/home/u/.vimborc" and "/" gives "/.vimborc". With no usable home the
// boot path is chosen even though its folder does not exist.
TEST(OutputPathTest, TheVariableThenTheBootHomeFolderThenHome) {
  const struct {
    const char* output;
    bool boot_home_exists;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/x.vimborc", true, "/home/u", "/tmp/x.vimborc"},
      {"", true, "/home/u", "/boot/home/.vimborc"},
      {nullptr, true, "/home/u", "/boot/home/.vimborc"},
      {"", false, "/home/u", "/home/u/.vimborc"},
      {nullptr, false, "/home/u/", "/home/u/.vimborc"},
      {nullptr, false, "/", "/.vimborc"},
      {nullptr, false, "", "/boot/home/.vimborc"},
      {nullptr, false, nullptr, "/boot/home/.vimborc"},
  };
  for (const auto& c : cases) {
    // A null `const char*` must not be streamed, so the message puts "(unset)" in its place.
    EXPECT_EQ(config::choose_output_path(c.output, c.boot_home_exists, c.home), c.expected)
        << (c.output ? c.output : "(unset)") << " " << c.boot_home_exists << " "
        << (c.home ? c.home : "(unset)");
  }
}

// The real environment: on a machine without /boot/home the default is the home folder.
TEST(OutputPathTest, ReadsTheEnvironment) {
  ScopedEnvironment env;
  env.Set("VIMBORC_OUTPUT", "/tmp/x.vimborc");
  EXPECT_EQ(config::output_path(), "/tmp/x.vimborc");
  // The skip stands after the first check, so the variable is tested on every machine. Where
  // /boot/home exists it wins over HOME, and the last check could not hold.
  if (std::filesystem::exists("/boot/home")) GTEST_SKIP() << "/boot/home exists here";
  env.Set("VIMBORC_OUTPUT", std::nullopt);
  env.Set("HOME", "/home/someone");
  EXPECT_EQ(config::output_path(), "/home/someone/.vimborc");
}

class SaveFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / ".vimborc"; }
  TempDir dir_;
};

TEST_F(SaveFileTest, CreatesANewFileWithTheUmasksMode) {
  // With mask 027 a file made with 0666 gets 0640. The mask belongs to the whole process, so it is
  // put back before the first ASSERT, which would leave the function on failure.
  const mode_t old_mask = ::umask(027);
  const config::SaveResult result = save_file(Path(), "megs: 32\n");
  ::umask(old_mask);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(read_file(Path()), "megs: 32\n");
  EXPECT_EQ(mode_of(Path()), 0640u);
  EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{".vimborc"});
}

TEST_F(SaveFileTest, ReplacingKeepsTheModeAndOneGenerationOfBackup) {
  write_file(Path(), "first\n");
  // 0604 is not what the common mask 022 would give a new file (0644), so finding it later shows
  // that the mode was carried over.
  ASSERT_EQ(::chmod(Path().c_str(), 0604), 0);
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  EXPECT_EQ(read_file(Path()), "second\n");
  EXPECT_EQ(read_file(Path() + ".bak"), "first\n");
  // After this save "first" is in neither file: the backup moves on by one version with each
  // changed save.
  ASSERT_TRUE(save_file(Path(), "third\n").ok);
  EXPECT_EQ(read_file(Path()), "third\n");
  EXPECT_EQ(read_file(Path() + ".bak"), "second\n");
  EXPECT_EQ(mode_of(Path()), 0604u);
  EXPECT_EQ(mode_of(Path() + ".bak"), 0604u);
  EXPECT_EQ(names_in(dir_.path()), (std::set<std::string>{".vimborc", ".vimborc.bak"}));
}

// The same content saved twice (a double "OK") keeps the backup of the file before it.
TEST_F(SaveFileTest, SavingTheSameContentAgainKeepsTheBackup) {
  write_file(Path(), "first\n");
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  // Were the backup renewed here, it would hold "second" like the file itself, and "first" would
  // be lost.
  ASSERT_TRUE(save_file(Path(), "second\n").ok);
  EXPECT_EQ(read_file(Path()), "second\n");
  EXPECT_EQ(read_file(Path() + ".bak"), "first\n");
}

TEST_F(SaveFileTest, ALinkStaysAndItsTargetIsReplaced) {
  ASSERT_EQ(::mkdir((dir_ / "real").c_str(), 0755), 0);
  // The backup is expected beside the real file, in the folder the link leads to, not beside the
  // link.
  write_file(dir_ / "real/rc", "old\n");
  ASSERT_EQ(::symlink("real/rc", Path().c_str()), 0);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(read_file(dir_ / "real/rc"), "new\n");
  EXPECT_EQ(read_file(dir_ / "real/rc.bak"), "old\n");
}

// The link's target does not exist yet: the save makes it under the name the link gives and,
// having replaced nothing, makes no backup.
TEST_F(SaveFileTest, ADanglingLinkIsWrittenThrough) {
  ASSERT_EQ(::symlink("named", Path().c_str()), 0);
  ASSERT_TRUE(save_file(Path(), "new\n").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(read_file(dir_ / "named"), "new\n");
  EXPECT_FALSE(file_exists(dir_ / "named.bak"));
}

TEST_F(SaveFileTest, FailuresNameThePathAndTheReason) {
  const std::string missing = dir_ / "no/such/folder/.vimborc";
  EXPECT_EQ(save_file(missing, "x").error, missing + ": " + std::strerror(ENOENT));
  ASSERT_EQ(::mkdir(Path().c_str(), 0755), 0);
  const config::SaveResult result = save_file(Path(), "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, Path() + ": " + std::strerror(EISDIR));
}

TEST_F(SaveFileTest, AReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; see FileOpsFailure";
  // Mode 0555 still lets names be looked up but not made, so the save fails with EACCES. The mode
  // is put back before the checks.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
  const config::SaveResult result = save_file(Path(), "x");
  ::chmod(dir_.path().c_str(), 0755);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, Path() + ": " + std::strerror(EACCES));
}

// Calls that fail on demand: `g_fail_call` counts down over calls of the chosen operation.
int g_fail_call = 0;
int g_fail_errno = 0;
// With `g_fail_call` 2, the first call lowers it to 1 and passes, the second lowers it to 0 and
// fails, and later ones see 0 and pass. Just one call fails, so the save's clean-up after it runs
// on working calls.
bool fail_now() {
  if (g_fail_call <= 0 || --g_fail_call > 0) return false;
  errno = g_fail_errno;
  return true;
}
int failing_mkstemp(char* path) { return fail_now() ? -1 : ::mkstemp(path); }
long failing_write(int fd, const void* data, unsigned long size) {
  return fail_now() ? -1 : ::write(fd, data, size);
}
// Gives 0 instead of -1: a write that makes no progress must end the save with an error, not be
// tried forever.
long stalled_write(int fd, const void* data, unsigned long size) {
  return fail_now() ? 0 : ::write(fd, data, size);
}
int failing_fsync(int fd) { return fail_now() ? -1 : ::fsync(fd); }
// Closes the descriptor in either case, so a reported failure leaks none, and sets errno last,
// where the real close cannot overwrite it.
int failing_close(int fd) {
  const int result = ::close(fd);
  return fail_now() ? -1 : result;
}
int failing_rename(const char* from, const char* to) {
  return fail_now() ? -1 : ::rename(from, to);
}
long one_byte_write(int fd, const void* data, unsigned long size) {
  return ::write(fd, data, size > 0 ? 1 : 0);
}

struct FailureCase {
  const char* name;
  // Filled by position: mkstemp, write, fsync, close, rename. The fsync and close functions have
  // the same signature, so the compiler would accept them swapped.
  FileOps ops;
  // Counted from 1. For a rename, 1 is the backup's and 2 the file's, the reverse of the other
  // calls.
  int call;   // which call of the operation fails
  int error;  // the errno it leaves
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
const FileOps& real() { return config::system_file_ops(); }

class FileOpsFailure : public ::testing::TestWithParam<FailureCase> {
 protected:
  std::string Path() const { return dir_ / ".vimborc"; }
  TempDir dir_;
};

// In the case "rename" the backup's name already holds "current" when the failure comes, so the
// save has to bring "older" back to pass.
TEST_P(FileOpsFailure, LeavesTheFileAndItsBackupAsTheyWere) {
  write_file(Path(), "current\n");
  write_file(Path() + ".bak", "older\n");
  g_fail_call = GetParam().call;
  g_fail_errno = GetParam().error;
  const config::SaveResult result = save_file(Path(), "new\n", GetParam().ops);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, Path() + ": " + std::strerror(GetParam().error));
  EXPECT_EQ(read_file(Path()), "current\n");
  EXPECT_EQ(read_file(Path() + ".bak"), "older\n");
  EXPECT_EQ(names_in(dir_.path()), (std::set<std::string>{".vimborc", ".vimborc.bak"}));
}

// The first calls write the new file, the second ones the backup; the second rename is
// the one that replaces the file, after the backup was already renamed into place.
INSTANTIATE_TEST_SUITE_P(Each, FileOpsFailure, ::testing::Values(
    FailureCase{"mkstemp", {failing_mkstemp, real().write, real().fsync, real().close,
                            real().rename}, 1, EACCES},
    FailureCase{"backup_mkstemp", {failing_mkstemp, real().write, real().fsync, real().close,
                                   real().rename}, 2, EMFILE},
    FailureCase{"write", {real().mkstemp, failing_write, real().fsync, real().close,
                          real().rename}, 1, ENOSPC},
    FailureCase{"write_no_progress", {real().mkstemp, stalled_write, real().fsync, real().close,
                                      real().rename}, 1, ENOSPC},
    FailureCase{"backup_write", {real().mkstemp, failing_write, real().fsync, real().close,
                                 real().rename}, 2, EDQUOT},
    FailureCase{"fsync", {real().mkstemp, real().write, failing_fsync, real().close,
                          real().rename}, 1, EIO},
    FailureCase{"close", {real().mkstemp, real().write, real().fsync, failing_close,
                          real().rename}, 1, EIO},
    FailureCase{"backup_close", {real().mkstemp, real().write, real().fsync, failing_close,
                                 real().rename}, 2, EIO},
    FailureCase{"backup_rename", {real().mkstemp, real().write, real().fsync, real().close,
                                  failing_rename}, 1, EXDEV},
    FailureCase{"rename", {real().mkstemp, real().write, real().fsync, real().close,
                           failing_rename}, 2, EROFS}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Each call takes one byte, so the save must go on from where the last write stopped, 10000 times.
// Stopping after the first would leave a single x.
TEST_F(SaveFileTest, ShortWritesAreContinued) {
  const std::string content(10000, 'x');
  const FileOps ops = {real().mkstemp, one_byte_write, real().fsync, real().close, real().rename};
  ASSERT_TRUE(save_file(Path(), content, ops).ok);
  EXPECT_EQ(read_file(Path()), content);
}

TEST_F(SaveFileTest, AFailedRenameOfANewFileLeavesNothing) {
  // With no old file there is no backup to rename, so the first rename is already the one that
  // puts the file in place.
  g_fail_call = 1;
  g_fail_errno = EROFS;
  const FileOps ops = {real().mkstemp, real().write, real().fsync, real().close, failing_rename};
  EXPECT_EQ(save_file(Path(), "x", ops).error, Path() + ": " + std::strerror(EROFS));
  EXPECT_TRUE(names_in(dir_.path()).empty());
}

}  // namespace
