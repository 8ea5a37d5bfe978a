// How fast the resource file is read and how much memory reading takes. Generates its
// files in a temporary folder and reads each in a fresh process, as the editor does at
// start-up (standard error going to a file), interleaved with the reference reader the
// differential test and the fuzz targets check against (tests/support/PlainReader), and
// with `wc -l`, which only finds the line ends: the floor. Prints medians and ratios.
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlainReader.h"
#include "config/read/Reader.h"
#include "config/settings/Settings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The reference reader, which the differential test and the fuzz targets check the
// editor's against: the whole file in memory, every field its own string, every warning
// built as a string. It does the same work as the editor's reader, written plainly.
int plain_read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return 1;
  const std::string content{std::istreambuf_iterator<char>(file), {}};
  config::store_floppy_start_values();
  const std::string messages = plain::read(content);
  std::fwrite(messages.data(), 1, messages.size(), stderr);
  return 0;
}

// Known directives only, as an editor writes them.
const char* const kCleanLines[] = {
    "boot: c",
    "megs: 32",
    "floppya: 1_44=/dev/fd0, status=inserted",
    "floppyb: 720k=b.img, status=ejected",
    "diskc: file=c.img, cyl=615, heads=4, spt=17",
    "cdromd: dev=/dev/cdrom, status=inserted",
    "log: vimbo.log",
    "romimage: file=bios.bin, address=0xf0000",
    "vgaromimage: vgabios.bin",
    "ips: 1000000",
};

// Lines that each draw one warning or more.
const char* const kWarningLines[] = {
    "megs: 32, 64",
    "boot: x",
    "floppya: 2_88=x, status=ejected",
    "diskc: path=c.img, cyl=1",
    "cdromd: /dev/cd0, status=insertedX",
    "romimage: bios.bin, address",
    "log: a, b",
    "ips",
};

// Writes lines taken in turn from `lines` until the file holds about `bytes` bytes.
template <std::size_t N>
long generate_cycle(const fs::path& path, const char* const (&lines)[N], long bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  long written = 0;
  long count = 0;
  while (written < bytes) {
    block += lines[count++ % static_cast<long>(N)];
    block += '\n';
    if (block.size() > (1 << 20)) {
      out << block;
      written += static_cast<long>(block.size());
      block.clear();
    }
  }
  out << block;
  return count;
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ChildRun {
  double milliseconds;
};

// Runs a program with standard output discarded and standard error into `err_path`.
ChildRun run(const std::vector<std::string>& argv, const std::string& err_path) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {milliseconds_since(start)};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Folder {
  fs::path path;
  std::string err;  // where the reading's standard error goes
};

std::vector<std::string> reading(const Folder& folder, const char* how = "--read") {
  return {"/proc/self/exe", how, folder.path.string()};
}

// Median milliseconds of the reader, the reference reader and `wc -l`, run one after the
// other `runs` times.
void compare(const char* what, const Folder& folder, int runs) {
  const std::string file = (folder.path / ".vimborc").string();
  std::vector<double> ours, plain, wc;
  run(reading(folder), folder.err);  // brings the file into the page cache
  for (int i = 0; i < runs; ++i) {
    ours.push_back(run(reading(folder), folder.err).milliseconds);
    plain.push_back(run(reading(folder, "--read-plain"), folder.err).milliseconds);
    wc.push_back(run({"wc", "-l", file}, "/dev/null").milliseconds);
  }
  const double megabytes = static_cast<double>(fs::file_size(file)) / (1 << 20);
  const double warnings = static_cast<double>(fs::file_size(folder.err)) / (1 << 20);
  std::printf("  %-44s %6.1f MB  %8.1f ms  %8.1f ms  %5.2fx  %6.1f ms   (%.1f MB of messages)\n",
              what, megabytes, median(ours), median(plain), median(ours) / median(plain),
              median(wc), warnings);
}

// Peak resident memory of a fresh process that reads the file and nothing else, as the
// process itself reports it at the end (a forked child's own count would include the
// pages it shared with this one before it started the program).
long read_peak_kb(const Folder& folder) {
  const std::string report = folder.err + ".peak";
  std::vector<std::string> argv = reading(folder);
  argv.push_back(report);
  run(argv, folder.err);
  long kb = -1;
  std::ifstream(report) >> kb;
  return kb;
}

// The high-water mark of this process's resident memory, from /proc/self/status.
long own_peak_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int benchmark(int runs) {
  std::string name = (fs::temp_directory_path() / "read-bench.XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) return 1;
  const fs::path root = name;
  const auto folder = [&](const char* leaf) {
    fs::create_directory(root / leaf);
    return Folder{root / leaf, (root / (std::string(leaf) + ".err")).string()};
  };
  const Folder clean = folder("clean"), warnings = folder("warnings"), hostile = folder("hostile");
  const Folder repeated = folder("repeated"), small = folder("small"), value = folder("value");
  const Folder kept = folder("kept"), scattered = folder("scattered");

  const long clean_lines = generate_cycle(clean.path / ".vimborc", kCleanLines, 50L << 20);
  const long warning_lines = generate_cycle(warnings.path / ".vimborc", kWarningLines, 50L << 20);
  std::string bad = "floppya: x";
  for (int i = 1; i < 5'000'000; ++i) bad += ",x";
  write_file(hostile.path / ".vimborc", bad + "\n");
  std::string megs;
  for (int i = 0; i < 1'000'000; ++i) megs += "megs: " + std::to_string(16 + i % 1000) + "\n";
  write_file(repeated.path / ".vimborc", megs);
  // Lines a save keeps: one after another they make one place in the file; between blank
  // lines each is a place of its own.
  std::string other, apart;
  for (int i = 0; i < 1'000'000; ++i) other += "sb16: dma=" + std::to_string(i % 1000) + "\n";
  for (int i = 0; i < 1'000'000; ++i) apart += "sb16: dma=" + std::to_string(i % 1000) + "\n\n";
  write_file(kept.path / ".vimborc", other);
  write_file(scattered.path / ".vimborc", apart);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += std::string(kCleanLines[i]) + "\n";
  write_file(small.path / ".vimborc", ten);
  write_file(value.path / ".vimborc", "vgaromimage: " + std::string(10 << 20, 'v') + "\n");

  std::printf("reading in a fresh process, standard error to a file; median of %d runs,\n"
              "each interleaved with the reference reader and wc -l on the same file\n",
              runs);
  std::printf("  %-44s %9s  %11s  %11s  %6s  %9s\n", "file", "size", "reading",
              "reference", "ratio", "wc -l");
  const std::string clean_what = "clean (" + std::to_string(clean_lines) + " lines)";
  const std::string warning_what = "warnings (" + std::to_string(warning_lines) + " lines)";
  compare(clean_what.c_str(), clean, runs);
  compare(warning_what.c_str(), warnings, runs);
  compare("one line of 5,000,000 bad floppy attributes", hostile, std::min(runs, 5));

  const long small_kb = read_peak_kb(small);
  const long repeated_kb = read_peak_kb(repeated);
  const long value_kb = read_peak_kb(value);
  const long hostile_kb = read_peak_kb(hostile);
  const long kept_kb = read_peak_kb(kept);
  const long scattered_kb = read_peak_kb(scattered);
  std::printf("peak resident memory of a process that only reads the file\n");
  std::printf("  10 lines                       %8ld KB\n", small_kb);
  std::printf("  1,000,000 repeated lines       %8ld KB  (%+ld KB)\n", repeated_kb,
              repeated_kb - small_kb);
  std::printf("  one 10 MB value                %8ld KB  (%+ld KB)\n", value_kb,
              value_kb - small_kb);
  std::printf("  one 10 MB line of 5,000,000 fields %4ld KB  (%+ld KB)\n", hostile_kb,
              hostile_kb - small_kb);
  std::printf("  1,000,000 lines kept           %8ld KB  (%+ld KB)\n", kept_kb,
              kept_kb - small_kb);
  std::printf("  1,000,000 kept, each after a blank %4ld KB  (%+ld KB)\n", scattered_kb,
              scattered_kb - small_kb);

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(root);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // --read DIR [PEAK_FILE]: reads DIR/.vimborc as the editor does, then writes the peak
  // resident memory in KB to PEAK_FILE. --read-plain DIR: the reference reader.
  if (argc == 3 && std::string(argv[1]) == "--read-plain") {
    return plain_read((fs::path(argv[2]) / ".vimborc").c_str());
  }
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--read") {
    fs::current_path(argv[2]);
    ::setenv("HOME", argv[2], 1);
    config::store_floppy_start_values();
    const bool read = config::parse_vimborc() == config::ReadResult::kRead;
    if (argc == 4) std::ofstream(argv[3]) << own_peak_kb() << "\n";
    return read ? 0 : 1;
  }
  const char* runs = std::getenv("RUNS");
  return benchmark(runs != nullptr ? std::max(1, std::atoi(runs)) : 11);
}
