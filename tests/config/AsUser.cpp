/*
 * Runs work under an ordinary user's identity. A root caller forks a child that gives up its
 * groups and ids, does the work and sends the resulting text back through a pipe; any other caller
 * does the work in place. The save helpers go through the same route.
 */
#include "AsUser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "config/save/SaveFile.h"

bool is_root() { return ::geteuid() == 0; }
const uid_t kUser = is_root() ? 65534 : ::getuid();
const gid_t kGroup = is_root() ? 65534 : ::getgid();

std::string as_user(const std::function<std::string()>& work, const std::vector<gid_t>& groups) {
  // Without root the work runs in this process and `groups` is ignored.
  if (!is_root()) return work();
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string said = "could not become the user";
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(kGroup, kGroup, kGroup) == 0 &&
        ::setresuid(kUser, kUser, kUser) == 0) {
      said = work();
    }
    const ssize_t written = ::write(ends[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(ends[1]);
  std::string said;
  char block[512];
  ssize_t got;
  while ((got = ::read(ends[0], block, sizeof block)) > 0) said.append(block, got);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return said;
}

std::string save_as_user(const std::string& path, const std::string& content,
                         config::FileOps& ops) {
  return as_user([&] { return config::save_file(path, content, ops).error; });
}

std::string save_as_user(const std::string& path, const std::string& content) {
  config::FileOps ops;
  return save_as_user(path, content, ops);
}
