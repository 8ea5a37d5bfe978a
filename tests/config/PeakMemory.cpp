/*
 * Measures work in a forked child, which sends one number back through a pipe, so the memory the
 * work takes never counts towards the parent.
 */
#include "PeakMemory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

}  // namespace

long peak_growth_kib(const std::function<bool()>& work) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    // The reset must come before the work: starting at 9000 KiB and peaking at 12000 gives 3000.
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the present size
    const long before = status_kib("VmRSS");
    const long growth = work() ? status_kib("VmHWM") - before : -1;
    const ssize_t written = ::write(ends[1], &growth, sizeof growth);
    ::_exit(written == sizeof growth ? 0 : 1);
  }
  ::close(ends[1]);
  long growth = -1;
  // A child that dies before writing closes the pipe, so the read falls short and gives -1.
  if (::read(ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return growth;
}
