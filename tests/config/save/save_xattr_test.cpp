// Saving keeps a file's extended attributes, as writing it in place would: its access
// control list and its user.* attributes (a desktop's tags and comments). The saves are
// made by an ordinary user. Where the temporary folder's file system takes no attributes,
// the tests skip and say so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "AsUser.h"
#include "FaultOps.h"
#include "TempDir.h"

namespace {

using Call = config::FileOps::Call;
using Attributes = std::map<std::string, std::string>;

constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultList[] = "system.posix_acl_default";

Attributes xattrs_of(const std::string& path) {
  Attributes found;
  char names[4096];
  const ssize_t length = ::listxattr(path.c_str(), names, sizeof names);
  EXPECT_GE(length, 0) << path << ": " << std::strerror(errno);
  for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), names + at, value, sizeof value);
    EXPECT_GE(size, 0) << names + at;
    if (size >= 0) found[names + at].assign(value, static_cast<std::size_t>(size));
  }
  return found;
}

// 0, or the error by which the file system refuses the attribute.
int set_xattr(const std::string& path, const std::string& name, const std::string& value) {
  return ::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

void append_le(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// An access control list in the form the kernel stores: version 2, then entries of tag,
// permissions and id, ordered by tag. Besides owner, group and others it lets root read
// (a named entry, so the list is more than the mode) under a mask of read and write.
std::string access_list() {
  constexpr std::uint32_t kNoId = 0xffffffff;
  const struct {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
  } entries[] = {{0x01, 6, kNoId}, {0x02, 4, 0}, {0x04, 4, kNoId}, {0x10, 6, kNoId},
                 {0x20, 0, kNoId}};
  std::string bytes;
  append_le(bytes, 2, 4);
  for (const auto& entry : entries) {
    append_le(bytes, entry.tag, 2);
    append_le(bytes, entry.permissions, 2);
    append_le(bytes, entry.id, 4);
  }
  return bytes;
}

class SaveXattrTest : public ::testing::Test {
 protected:
  // The folder is the user's, as a home folder is; its file system must take attributes.
  void SetUp() override {
    ASSERT_EQ(::chown(dir_.path().c_str(), kUser, kGroup), 0);
    const std::string probe = dir_ / "probe";
    write_file(probe, "");
    const int user = set_xattr(probe, "user.probe", "1");
    const int list = set_xattr(probe, kAccessList, access_list());
    ASSERT_EQ(::unlink(probe.c_str()), 0);
    if (user == ENOTSUP) GTEST_SKIP() << dir_.path() << " takes no user.* attributes";
    if (list == ENOTSUP) GTEST_SKIP() << dir_.path() << " takes no access control lists";
    ASSERT_EQ(user, 0) << std::strerror(user);
    ASSERT_EQ(list, 0) << std::strerror(list);
  }
  std::string Path() const { return dir_ / ".vimborc"; }
  std::string Backup() const { return Path() + ".bak"; }
  // The user's file with an access list and two user.* attributes; gives its attributes.
  Attributes MakeTagged() const {
    write_file(Path(), "old\n");
    EXPECT_EQ(::chown(Path().c_str(), kUser, kGroup), 0);
    EXPECT_EQ(set_xattr(Path(), "user.xdg.tags", "emulator,red"), 0);
    EXPECT_EQ(set_xattr(Path(), "user.xdg.comment", std::string("two\0bytes", 9)), 0);
    EXPECT_EQ(set_xattr(Path(), kAccessList, access_list()), 0);
    const Attributes made = xattrs_of(Path());
    EXPECT_EQ(made.size(), 3u);
    return made;
  }

  TempDir dir_;
};

// Replaced by a new file, the target keeps the attributes and the mode the access list
// gave it; the old file, now the backup, has them too.
TEST_F(SaveXattrTest, AReplacedFileKeepsItsAccessListAndTags) {
  const Attributes made = MakeTagged();
  const struct stat before = info_of(Path());
  EXPECT_EQ(save_as_user(Path(), "new\n"), "");
  EXPECT_EQ(read_file(Path()), "new\n");
  const struct stat after = info_of(Path());
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(xattrs_of(Path()), made);
  EXPECT_EQ(read_file(Backup()), "old\n");
  EXPECT_EQ(xattrs_of(Backup()), made);
}

// An attribute the new file cannot be given (or the target's that cannot be read) makes
// the save write in place: the target keeps its inode and all its attributes, and its
// backup copy gets them as far as they are known.
struct XattrFailure {
  const char* name;
  Call call;
  int nth;
  int error;
  bool backup_has_them;
};

void PrintTo(const XattrFailure& c, std::ostream* os) { *os << c.name; }

class XattrFailureTest : public SaveXattrTest,
                         public ::testing::WithParamInterface<XattrFailure> {};

TEST_P(XattrFailureTest, WritesInPlace) {
  const XattrFailure& c = GetParam();
  const Attributes made = MakeTagged();
  const ino_t inode = info_of(Path()).st_ino;
  FaultOps ops;
  ops.Fail(c.call, c.error, c.nth);
  EXPECT_EQ(save_as_user(Path(), "new\n", ops), "");
  EXPECT_EQ(read_file(Path()), "new\n");
  EXPECT_EQ(info_of(Path()).st_ino, inode);
  EXPECT_EQ(xattrs_of(Path()), made);
  EXPECT_EQ(read_file(Backup()), "old\n");
  if (c.backup_has_them) {
    EXPECT_EQ(xattrs_of(Backup()), made);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, XattrFailureTest, ::testing::Values(
    XattrFailure{"not_permitted", Call::kSetXattr, 1, EPERM, true},
    XattrFailure{"not_supported", Call::kSetXattr, 1, ENOTSUP, true},
    XattrFailure{"too_big", Call::kSetXattr, 2, E2BIG, true},
    XattrFailure{"target_unlisted", Call::kListXattrs, 1, EIO, false},
    XattrFailure{"value_unread", Call::kGetXattr, 3, EIO, false},
    XattrFailure{"new_file_unlisted", Call::kListXattrs, 3, EIO, true}),
    [](const ::testing::TestParamInfo<XattrFailure>& info) { return info.param.name; });

// A security label that only root may set: the ordinary user cannot give it to a new
// file, so the file is written in place and keeps it.
TEST_F(SaveXattrTest, ALabelTheUserMayNotGiveKeepsTheFileInPlace) {
  if (!is_root()) GTEST_SKIP() << "needs root to give the file a security label";
  const Attributes tagged = MakeTagged();
  ASSERT_EQ(set_xattr(Path(), "security.vimbo-test", "label"), 0);
  const Attributes made = xattrs_of(Path());
  const ino_t inode = info_of(Path()).st_ino;
  EXPECT_EQ(save_as_user(Path(), "new\n"), "");
  EXPECT_EQ(read_file(Path()), "new\n");
  EXPECT_EQ(info_of(Path()).st_ino, inode);
  EXPECT_EQ(xattrs_of(Path()), made);
  EXPECT_EQ(xattrs_of(Backup()), tagged);  // all that the user could give it
}

// A file without attributes is still replaced, and stays without them even where the
// folder's default access list would give a new file one.
TEST_F(SaveXattrTest, AFileWithoutAttributesIsReplacedAndStaysWithout) {
  for (const bool folder_default : {false, true}) {
    SCOPED_TRACE(folder_default ? "folder with a default access list" : "plain folder");
    write_file(Path(), "old\n");
    ASSERT_EQ(::chown(Path().c_str(), kUser, kGroup), 0);
    ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
    if (folder_default) {
      ASSERT_EQ(set_xattr(dir_.path(), kDefaultList, access_list()), 0);
    }
    const ino_t inode = info_of(Path()).st_ino;
    EXPECT_EQ(save_as_user(Path(), "new\n"), "");
    EXPECT_EQ(read_file(Path()), "new\n");
    EXPECT_NE(info_of(Path()).st_ino, inode);
    EXPECT_EQ(xattrs_of(Path()), Attributes{});
    EXPECT_EQ(info_of(Path()).st_mode & 07777, 0640u);
  }
}

}  // namespace
