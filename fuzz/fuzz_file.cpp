// Reads arbitrary bytes as a resource file, from the working directory and from HOME, then
// saves what the editor would show and reads that back. Any difference is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "ReaderDifference.h"
#include "ResourceSandbox.h"
#include "RoundTrip.h"
#include "config/settings/Settings.h"
#include "SettingsSnapshot.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// Keeps the sandbox's work directory as the working directory only while one input runs,
// so the fuzzer's own relative paths (corpus, artifacts) keep working between inputs.
class InputScope {
 public:
  InputScope(const ResourceSandbox& sandbox, const std::string& outside) : outside_(outside) {
    change_directory(sandbox.work());
  }
  ~InputScope() { change_directory(outside_); }
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

 private:
  static void change_directory(const std::string& path) {
    if (::chdir(path.c_str()) != 0) finding("cannot enter " + path);
  }
  const std::string& outside_;
};

// Reading from HOME differs from reading in the working directory only in the messages
// that name the file.
void check_same_messages(const ResourceSandbox& sandbox, const std::string& in_work,
                         const std::string& in_home) {
  const std::string work_head = "# using rc file '.vimborc'.\n";
  const std::string home_head = "could not open file '.vimborc', trying home directory.\n"
                                "# using rc file '" + sandbox.HomeFile() + "'.\n";
  if (in_work.compare(0, work_head.size(), work_head) != 0 ||
      in_home.compare(0, home_head.size(), home_head) != 0 ||
      in_work.substr(work_head.size()) != in_home.substr(home_head.size())) {
    finding("the two readings wrote:\n" + in_work + "--- and ---\n" + in_home);
  }
}

// Reads `content` as each of the two candidates in turn; both readings must agree.
void read_from_both_places(const ResourceSandbox& sandbox, std::string_view content) {
  sandbox.WriteWorkFile(content);
  const std::string in_work = ResourceSandbox::Read().messages;
  const SettingsSnapshot work_settings = SettingsSnapshot::Take();
  sandbox.RemoveWorkFile();
  sandbox.WriteHomeFile(content);
  const std::string in_home = ResourceSandbox::Read().messages;
  sandbox.RemoveHomeFile();
  check_same_messages(sandbox, in_work, in_home);
  if (auto difference = work_settings.FirstDifference(SettingsSnapshot::Take())) {
    finding("the two readings stored different settings: " + *difference);
  }
  if (auto fault = work_settings.InvariantFault()) finding("broken setting: " + *fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string outside = std::filesystem::current_path().string();
  // Made once: HOME is set once, since every setenv keeps its text for good.
  static const ResourceSandbox sandbox;
  const InputScope scope(sandbox, outside);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  read_from_both_places(sandbox, input);
  if (auto fault = round_trip_fault(sandbox, input)) finding("round trip: " + *fault);
  if (auto difference = file_difference(input)) {
    finding("the reader and the plain one differ: " + *difference);
  }
  sandbox.RemoveWorkFile();
  // Freeing what this input stored keeps allocations and frees balanced, so the leak
  // checker runs only when something really was lost.
  config::reset_settings();
  return 0;
}
