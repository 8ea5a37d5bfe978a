// Blank images: a new sparse file of the exact length, never one over an existing file,
// and nothing left behind when any step fails or the process dies on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "AsUser.h"
#include "config/paths/BlankImage.h"
#include "FaultOps.h"
#include "config/save/StagingName.h"
#include "TempDir.h"

namespace {

using config::make_blank_image;
using Call = FaultOps::Call;

constexpr std::uint64_t k504MB = 528482304;
constexpr std::uint64_t kFloppy = 1474560;

class BlankImageTest : public ::testing::Test {
 protected:
  void SetUp() override { old_mask_ = ::umask(027); }
  void TearDown() override { ::umask(old_mask_); }
  TempDir dir_;
  config::FileOps ops_;

 private:
  mode_t old_mask_ = 0;
};

TEST_F(BlankImageTest, ANewImageIsSparseExactlyLongAndTakesTheUmasksMode) {
  const std::string path = dir_ / "c.img";
  ASSERT_EQ(make_blank_image(ops_, path, k504MB), 0);
  const struct stat info = info_of(path);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(static_cast<std::uint64_t>(info.st_size), k504MB);
  EXPECT_LT(static_cast<std::uint64_t>(info.st_blocks) * 512, 1024u * 1024u) << "not sparse";
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  std::ifstream in(path, std::ios::binary);
  std::string start(4096, 'x');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, std::string(4096, '\0'));
  EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"c.img"});
}

// Whether the file system has unnamed files or not, an existing name is refused and what
// it names stays as it was: a file, a folder, or a link (which is not followed).
TEST_F(BlankImageTest, AnExistingNameIsNeverTouched) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "no unnamed files");
    TempDir dir;
    FaultOps ops;
    if (!unnamed) ops.Fail(Call::kOpenTemp, EOPNOTSUPP);
    write_file(dir / "a.img", "my floppy");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink(dir / "elsewhere.img", dir / "link.img");
    const struct stat before = info_of(dir / "a.img");
    EXPECT_EQ(make_blank_image(ops, dir / "a.img", kFloppy), EEXIST);
    EXPECT_EQ(make_blank_image(ops, dir / "folder", kFloppy), EEXIST);
    EXPECT_EQ(make_blank_image(ops, dir / "link.img", kFloppy), EEXIST);
    EXPECT_EQ(read_file(dir / "a.img"), "my floppy");
    const struct stat after = info_of(dir / "a.img");
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_FALSE(file_exists(dir / "elsewhere.img"));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.img", "folder", "link.img"}));
  }
}

TEST_F(BlankImageTest, AFolderTheUserCannotWriteIsRefused) {
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
  const std::string said = as_user([this] {
    config::FileOps ops;
    return std::string(std::strerror(make_blank_image(ops, dir_ / "c.img", kFloppy)));
  });
  EXPECT_EQ(said, std::strerror(EACCES));
  EXPECT_TRUE(names_in(dir_.path()).empty());
}

TEST_F(BlankImageTest, PathsThatNameNoFileAreRefused) {
  EXPECT_EQ(make_blank_image(ops_, dir_ / "missing/c.img", kFloppy), ENOENT);
  EXPECT_EQ(make_blank_image(ops_, dir_.path() + "/", kFloppy), EISDIR);
  EXPECT_EQ(make_blank_image(ops_, dir_ / "..", kFloppy), EISDIR);
  EXPECT_TRUE(names_in(dir_.path()).empty());
}

// A file system without unnamed files, where a file is made under its name at once.
class NoUnnamedFiles : public FaultOps {
 protected:
  int Before(Call call) override {
    if (call == Call::kOpenTemp) return -EOPNOTSUPP;
    return FaultOps::Before(call);
  }
};

// Each step that can fail, with and without unnamed files: the error is returned and the
// folder holds nothing afterwards.
TEST_F(BlankImageTest, AFailureAtAnyStepLeavesNothing) {
  const struct {
    bool unnamed;
    Call call;
    int nth;  // 0: every such call
    int error;
  } steps[] = {
      {true, Call::kOpenFolder, 0, EMFILE}, {true, Call::kOpenTemp, 0, ENOSPC},
      {true, Call::kTruncate, 0, EFBIG},    {true, Call::kSync, 1, EIO},
      {true, Call::kLink, 0, EMLINK},       {true, Call::kClose, 1, EIO},
      {true, Call::kSync, 2, EIO},          {false, Call::kCreate, 0, EACCES},
      {false, Call::kTruncate, 0, EFBIG},   {false, Call::kSync, 1, EIO},
      {false, Call::kClose, 1, EIO},        {false, Call::kSync, 2, EIO},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.unnamed ? "unnamed" : "named") + ", call " +
                 std::to_string(static_cast<int>(step.call)) + " #" + std::to_string(step.nth));
    TempDir dir;
    FaultOps unnamed;
    NoUnnamedFiles named;
    FaultOps& ops = step.unnamed ? unnamed : named;
    ops.Fail(step.call, step.error, step.nth);
    EXPECT_EQ(make_blank_image(ops, dir / "b.img", kFloppy), step.error);
    EXPECT_TRUE(names_in(dir.path()).empty());
  }
}

// Killed before each of its calls in turn, in a child, with and without unnamed files:
// the name holds the whole image or nothing (at most a staging name beside it), and a
// second try makes the image and removes what the first left.
TEST_F(BlankImageTest, AProcessKilledOnTheWayLeavesNothingHalfMade) {
  for (const bool unnamed : {true, false}) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + ", killed before call " +
                   std::to_string(step));
      TempDir dir;
      const pid_t child = ::fork();
      if (child == 0) {
        FaultOps with;
        NoUnnamedFiles without;
        FaultOps& ops = unnamed ? with : without;
        ops.KillAt(step);
        ::_exit(make_blank_image(ops, dir / "c.img", k504MB) == 0 ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      if (file_exists(dir / "c.img")) {
        EXPECT_EQ(static_cast<std::uint64_t>(info_of(dir / "c.img").st_size), k504MB);
      }
      for (const std::string& name : names_in(dir.path())) {
        EXPECT_TRUE(name == "c.img" || config::staging_process(name) != 0) << name;
      }
      if (!killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(file_exists(dir / "c.img"));
        break;
      }
      if (!file_exists(dir / "c.img")) {
        EXPECT_EQ(make_blank_image(ops_, dir / "c.img", kFloppy), 0);
        EXPECT_EQ(names_in(dir.path()).size(), 1u);
      }
      ASSERT_LT(step, 50);
    }
  }
}

}  // namespace
