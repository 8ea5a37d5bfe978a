// What each path field's file is judged to be, on real files in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "AsUser.h"
#include "config/files/FileOps.h"
#include "config/paths/ImageSize.h"
#include "config/paths/PathCheck.h"
#include "config/settings/Tables.h"
#include "TempDir.h"

namespace {

using config::PathNeed;
using config::PathUse;

// Each length is 80 cylinders by 2 heads by 512-byte sectors, with 18, 15 or 9 sectors a track: 80
// * 2 * 18 * 512 = 1474560.
constexpr std::uint64_t k144 = 1474560, k12 = 1228800, k720 = 737280;
const char* const k144Label = "3.5\" 1.44 MB";
const char* const k12Label = "5.25\" 1.2 MB";
const char* const k720Label = "3.5\" 720 KB";

// A sparse file of `bytes` bytes.
void make_image(const std::string& path, std::uint64_t bytes) {
  // truncate() does not create a file, so an empty one has to exist first; growing it then sets
  // the length without writing the data.
  write_file(path, "");
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes)), 0) << path;
}

PathNeed floppy(const char* label, std::uint64_t bytes) {
  return {PathUse::kFloppy, bytes, label};
}
// Without `bytes` there is no length to hold the file against, so one of any size will do.
PathNeed need(PathUse use, std::optional<std::uint64_t> bytes = std::nullopt) {
  return {use, bytes, ""};
}

// Reports a block device for every path, as a CD-ROM drive or a floppy drive is.
class BlockDevices : public config::FileOps {
 public:
  // Answers success whatever the path, so no such device has to exist on the machine. Clearing
  // `info` first leaves st_size at 0, as no image length can be read from it.
  int StatFollowing(int, const std::string&, struct stat& info) override {
    info = {};
    info.st_mode = S_IFBLK | 0660;
    return 0;
  }
};

class PathCheckTest : public ::testing::Test {
 protected:
  // Makes one entry of each kind the table names. "nowhere" is never created, so the link itself
  // exists while following it fails. The images are sparse, which keeps the 504 MB one cheap.
  void SetUp() override {
    make_image(dir_ / "a144.img", k144);
    make_image(dir_ / "a12.img", k12);
    make_image(dir_ / "a720.img", k720);
    make_image(dir_ / "c.img", disk504_);
    write_file(dir_ / "rom.bin", "rom");
    ASSERT_EQ(::mkdir((dir_ / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("nowhere", (dir_ / "dangling").c_str()), 0);
  }
  // Relative paths are taken from the temporary folder, which stands in for the resource file's
  // folder.
  std::optional<std::string> Problem(const PathNeed& what, const std::string& path) {
    return config::path_problem(what, path, dir_.path(), ops_);
  }

  TempDir dir_;
  config::FileOps ops_;
  // 1024 cylinders, 16 heads and 63 sectors of 512 bytes make 528,482,304 bytes, the figure the
  // mismatch message shows.
  const std::uint64_t disk504_ = 1024ull * 16 * 63 * 512;
};

// Covers each use with files that suit it and files that do not. "rom.bin/inside" goes through a
// plain file, which the system reports with a different error than a missing name, yet both must
// read "no such file". The mismatched disk row describes 615 * 4 * 17 * 512 = 21,411,840 bytes
// against the 528,482,304 in c.img.
TEST_F(PathCheckTest, EachFieldsFileIsJudgedAsTheEmulatorUsesIt) {
  const std::string none;
  struct Case {
    PathNeed need;
    std::string path;
    std::string problem;  // empty: the path will do
  } cases[] = {
      // What is at the path
      {need(PathUse::kRom), "missing.bin", "no such file"},
      {need(PathUse::kRom), "rom.bin/inside", "no such file"},
      {need(PathUse::kRom), "folder", "a folder"},
      {need(PathUse::kRom), "fifo", "a FIFO"},
      {need(PathUse::kRom), "dangling", "a symbolic link to nothing"},
      {need(PathUse::kRom), "/dev/null", "a character device"},
      {need(PathUse::kRom), "rom.bin", none},
      {need(PathUse::kRom), dir_ / "rom.bin", none},
      {need(PathUse::kRom), "", none},
      // Each floppy size in each type
      {floppy(k144Label, k144), "a144.img", none},
      {floppy(k144Label, k144), "a12.img", "a 1,228,800-byte image in a 1.44 MB drive"},
      {floppy(k144Label, k144), "a720.img", "a 737,280-byte image in a 1.44 MB drive"},
      {floppy(k12Label, k12), "a144.img", "a 1,474,560-byte image in a 1.2 MB drive"},
      {floppy(k12Label, k12), "a12.img", none},
      {floppy(k12Label, k12), "a720.img", "a 737,280-byte image in a 1.2 MB drive"},
      {floppy(k720Label, k720), "a144.img", "a 1,474,560-byte image in a 720 KB drive"},
      {floppy(k720Label, k720), "a12.img", "a 1,228,800-byte image in a 720 KB drive"},
      {floppy(k720Label, k720), "a720.img", none},
      {floppy(k720Label, k720), "rom.bin", "a 3-byte image in a 720 KB drive"},
      {floppy(k720Label, k720), "folder", "a folder"},
      {floppy(k720Label, k720), "missing.img", "no such file"},
      {need(PathUse::kFloppy), "rom.bin", none},  // no type marked: any size
      // The hard disk against its geometry
      {need(PathUse::kDisk, disk504_), "c.img", none},
      {need(PathUse::kDisk, 615ull * 4 * 17 * 512), "c.img",
       "the image holds 528,482,304 bytes; the geometry describes 21,411,840"},
      {need(PathUse::kDisk, disk504_), "fifo", "a FIFO"},
      {need(PathUse::kDisk), "rom.bin", none},  // no known geometry
      // CD-ROM: an image or a device
      {need(PathUse::kCdrom), "rom.bin", none},
      {need(PathUse::kCdrom), "folder", "a folder"},
      {need(PathUse::kCdrom), "/dev/null", "a character device"},
      // The log: appended to, or created in an existing folder
      {need(PathUse::kLog), "new.log", none},
      {need(PathUse::kLog), "rom.bin", none},
      {need(PathUse::kLog), "/dev/null", none},
      {need(PathUse::kLog), "folder", "a folder"},
      {need(PathUse::kLog), "no/new.log", "the folder " + dir_ / "no" + " does not exist"},
      {need(PathUse::kLog), "rom.bin/new.log", dir_ / "rom.bin" + " is not a folder"},
  };
  // value_or("") turns "no problem" into the empty text that `none` stands for, so one comparison
  // serves both outcomes.
  for (const Case& one : cases) {
    EXPECT_EQ(Problem(one.need, one.path).value_or(""), one.problem)
        << one.path << " as " << static_cast<int>(one.need.use);
  }
}

TEST_F(PathCheckTest, ABlockDeviceServesTheFloppyDrivesAndTheCdromButNotTheDisk) {
  BlockDevices devices;
  // The path is absolute, so the folder "/" has no part in the result; the answer depends on the
  // use and on the faked device alone.
  const auto problem = [&](const PathNeed& what) {
    return config::path_problem(what, "/dev/sr0", "/", devices).value_or("");
  };
  // The fake reports a size of 0 where the type asks for 1474560 bytes, so this also shows that a
  // device's length is not compared.
  EXPECT_EQ(problem(floppy(k144Label, k144)), "");
  EXPECT_EQ(problem(need(PathUse::kCdrom)), "");
  EXPECT_EQ(problem(need(PathUse::kDisk, disk504_)), "a block device");
  EXPECT_EQ(problem(need(PathUse::kRom)), "a block device");
}

// Permissions as an ordinary user sees them (root would pass every one).
TEST_F(PathCheckTest, AnUnreadableRomAndAReadOnlyLogFolderAreNamed) {
  // Mode 0 takes away reading, and 0555 lets the folder be entered but not written. The temporary
  // folder itself gets 0755 so that a user who does not own it can still reach both; otherwise the
  // checks would stop there with another message.
  ASSERT_EQ(::chmod((dir_ / "rom.bin").c_str(), 0), 0);
  ASSERT_EQ(::chmod((dir_ / "folder").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  // The lambda hands back a single string, so both results travel in it with "|" between them.
  const std::string found = as_user([&] {
    config::FileOps ops;
    return config::path_problem(need(PathUse::kRom), "rom.bin", dir_.path(), ops).value_or("") +
           "|" +
           config::path_problem(need(PathUse::kLog), "folder/x.log", dir_.path(), ops)
               .value_or("");
  });
  EXPECT_EQ(found, "cannot be read: Permission denied|the file cannot be made: the folder " +
                       dir_ / "folder" + " cannot be written");
}

// The folder and the path are joined as text: a slash at the folder's end is not doubled, and ".."
// stays in the result unresolved.
TEST(JudgedPathTest, RelativePathsStartFromTheResourceFilesFolder) {
  EXPECT_EQ(config::judged_path("c.img", "/m/pc1"), "/m/pc1/c.img");
  EXPECT_EQ(config::judged_path("../c.img", "/m/pc1/"), "/m/pc1/../c.img");
  EXPECT_EQ(config::judged_path("/abs/c.img", "/m/pc1"), "/abs/c.img");
}

}  // namespace
