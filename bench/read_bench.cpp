// How fast the resource file is read and how much memory reading takes. Generates its
// files in a temporary folder, reads them through parse_vimborc, and prints the figures
// beside those of `wc -l` and an awk field count on the same file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Reader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;

// A mix of what resource files hold: directives, comments, blank lines, malformed lines.
const char* const kMixedLines[] = {
    "##############################",
    "# a comment: with, some, fields",
    "",
    "boot: c",
    "megs: 32",
    "floppya: 1_44=/dev/fd0, status=inserted",
    "floppyb: 720k=\"my images/b.img\", status=ejected",
    "diskc: file=\"c.img\", cyl=615, heads=4, spt=17",
    "cdromd: dev=/dev/cdrom, status=inserted",
    "   ",
    "log: vimbo.log",
    "keyboard_serial_delay: 20000",
    "romimage: file=/usr/share/vimbo/BIOS-latest, address=0xf0000",
    "vgaromimage: /usr/share/vimbo/VGABIOS",
    "mouse: enabled=1",
    "megs: 32, 64",
    "newharddrivesupport: enabled=1",
};

// Writes `lines` lines made by `line(i)` to `path`.
template <typename LineOf>
void generate(const fs::path& path, long lines, LineOf line) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (long i = 0; i < lines; ++i) {
    block += line(i);
    block += '\n';
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// Lines of the mixed kind until the file holds about `bytes` bytes.
long mixed_lines_for(long bytes) {
  long size = 0;
  for (const char* line : kMixedLines) size += static_cast<long>(std::string(line).size()) + 1;
  return bytes / size * static_cast<long>(std::size(kMixedLines));
}

// Reads the resource file of `folder` once, as the editor does at start-up.
void read_in(const fs::path& folder) {
  fs::current_path(folder);
  ::setenv("HOME", folder.c_str(), 1);
  std::ostream discard(nullptr);
  config::parse_vimborc(discard);
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of a few runs, in seconds, of `work`.
template <typename Work>
double best_time(Work work) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, seconds_since(start));
  }
  return best;
}

struct ChildRun {
  double seconds;
  long max_rss_kb;
};

// Runs a program with its output discarded; its time and peak resident memory.
ChildRun run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  return {seconds_since(start), usage.ru_maxrss};
}

double best_child_time(const std::vector<std::string>& argv) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) best = std::min(best, run(argv).seconds);
  return best;
}

// Peak memory of a fresh process that reads the file in `folder` and nothing else.
long read_peak_kb(const fs::path& folder) {
  return run({"/proc/self/exe", "--read", folder.string()}).max_rss_kb;
}

void print_speed(const char* what, double megabytes, double seconds) {
  std::printf("  %-34s %8.3f s  %8.1f MB/s\n", what, seconds, megabytes / seconds);
}

int benchmark() {
  std::string name = (fs::temp_directory_path() / "read-bench.XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) return 1;
  const fs::path root = name;
  for (const char* folder : {"big", "megs", "small"}) fs::create_directory(root / folder);

  const long mixed = mixed_lines_for(50L << 20);
  generate(root / "big/.vimborc", mixed,
           [](long i) { return kMixedLines[i % static_cast<long>(std::size(kMixedLines))]; });
  generate(root / "megs/.vimborc", 1000000,
           [](long i) { return "megs: " + std::to_string(16 + i % 1000); });
  generate(root / "small/.vimborc", 10,
           [](long i) { return kMixedLines[3 + i]; });

  const fs::path big = root / "big/.vimborc";
  const double megabytes = static_cast<double>(fs::file_size(big)) / (1 << 20);
  std::printf("reading %.1f MB, %ld lines of directives, comments and blank lines\n",
              megabytes, mixed);
  read_in(root / "big");  // brings the file into the page cache
  const double ours = best_time([&] { read_in(root / "big"); });
  const double wc = best_child_time({"wc", "-l", big.string()});
  const double awk = best_child_time({"awk", "-F[:,]", "{n+=NF}", big.string()});
  print_speed("parse_vimborc", megabytes, ours);
  print_speed("wc -l", megabytes, wc);
  print_speed("awk -F'[:,]' '{n+=NF}'", megabytes, awk);
  std::printf("  parse_vimborc takes %.1f times as long as wc -l\n", ours / wc);

  const long small_kb = read_peak_kb(root / "small");
  const long megs_kb = read_peak_kb(root / "megs");
  std::printf("peak resident memory of a process that reads the file\n");
  std::printf("  10 lines                %8ld KB\n", small_kb);
  std::printf("  1,000,000 'megs' lines  %8ld KB  (%+ld KB)\n", megs_kb, megs_kb - small_kb);

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(root);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--read") {
    read_in(argv[2]);
    return 0;
  }
  return benchmark();
}
