#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/files/FileIdentity.h"
#include "TempDir.h"

namespace {

using config::FileIdentity;

// Every kind of change another program can make is seen, through the path and through an
// open descriptor alike; looking again at an unchanged file is not a change.
TEST(FileIdentityTest, SeesEveryChangeToTheFile) {
  TempDir dir;
  const std::string path = dir / "f";
  write_file(path, "megs: 32\n");
  const FileIdentity start = identity_of(path);
  ASSERT_TRUE(start.exists);
  EXPECT_EQ(identity_of(path), start);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(identity_of(fd), start);

  const struct {
    const char* what;
    void (*change)(const std::string&);
  } changes[] = {
      {"same size rewritten", [](const std::string& p) { write_file(p, "megs: 64\n"); }},
      {"mode changed", [](const std::string& p) { ASSERT_EQ(::chmod(p.c_str(), 0600), 0); }},
      {"replaced", [](const std::string& p) {
         write_file(p + ".new", "megs: 32\n");
         ASSERT_EQ(std::rename((p + ".new").c_str(), p.c_str()), 0);
       }},
      {"removed", [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0); }},
  };
  FileIdentity before = start;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    ::usleep(20000);  // the times move by the clock's tick, a few milliseconds
    c.change(path);
    const FileIdentity now = identity_of(path);
    EXPECT_FALSE(now == before);
    before = now;
  }
  EXPECT_FALSE(before.exists);
  EXPECT_EQ(before, identity_of(dir / "never-there"));
  EXPECT_FALSE(identity_of(fd) == start);  // the removed file's ctime moved
  ::close(fd);
}

}  // namespace
