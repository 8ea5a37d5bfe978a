// One save as the editor's "OK" makes it, on the resource file in the working folder: the
// file is read as the editor reads it at start (its other lines noted to be kept), then
// the layout of a few settings and the kept lines are written over it. Prints the save's
// milliseconds, the process's peak resident memory (VmHWM, in KB) and the bytes written.
//   save_bench FOLDER
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "config/read/KeptLines.h"
#include "config/read/Reader.h"
#include "config/save/SaveContent.h"
#include "config/save/SaveFile.h"
#include "config/write/Writer.h"

namespace {

long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

config::ControlValues Values() {
  config::ControlValues values;
  values.boot_label = "A: Floppy Drive";
  values.megs = "32";
  values.floppy_a = {"/dev/fd0", "3.5\" 1.44 MB", true};
  values.disk_size_label = " 20 MB";
  values.disk_file = "c.img";
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: save_bench FOLDER (holding .vimborc)\n");
    return 2;
  }
  std::ostringstream messages;
  config::parse_vimborc(messages);
  const auto start = std::chrono::steady_clock::now();
  config::FileOps ops;
  if (const auto problem = config::kept_lines.Problem(ops)) {
    std::fprintf(stderr, "save_bench: the kept lines: %s\n", problem->c_str());
    return 1;
  }
  const std::string layout =
      config::format_resource_file(Values(), "bench") + config::kept_section_opening();
  const config::SaveContent content(layout, config::kept_lines);
  const config::SaveResult result = config::save_file(".vimborc", content, ops);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!result.ok) {
    std::fprintf(stderr, "save_bench: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%.2f %ld %lld\n", ms, PeakKb(), static_cast<long long>(content.size()));
  return 0;
}
