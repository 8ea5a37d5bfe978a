// How long a path field takes to show its mark after a change, for a local file: the time
// from the edit reaching the window to the headless screen holding the new reason (the
// check made off the window's thread, its answer posted back and shown). Prints figures.
#include <TextControl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/kit/headless/Driver.h"

#include "EditorSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kit::driver;

std::string Shown(const BTextControl& field) {
  const std::optional<kit::ViewState> state = ShownAfterChange(field);
  return state ? state->problem : "";
}

}  // namespace

int main() {
  constexpr int kRounds = 400;
  EditorSession session;
  session.WriteHomeFile("romimage: file=bios.bin, address=0xf0000\n");
  WriteFile(session.Home() / "bios.bin", "rom");
  session.Start();
  auto& field = *Find<BTextControl>(*be_app->WindowAt(0), "fROMbios");
  std::vector<double> millis;
  for (int round = 0; round < kRounds; ++round) {
    // A name that is missing, then the one that exists: each change moves the mark.
    const bool missing = round % 2 == 0;
    const std::string text = missing ? "bios" + std::to_string(round) + ".bin" : "bios.bin";
    const std::string wanted = missing ? "no such file" : "";
    const Clock::time_point start = Clock::now();
    if (!SetText(field, text) || !WaitFor([&] { return Shown(field) == wanted; })) {
      std::fprintf(stderr, "path_marks_bench: the mark did not follow the change\n");
      return 1;
    }
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  const auto at = [&](double share) { return millis[static_cast<size_t>(share * (millis.size() - 1))]; };
  std::printf("path mark after a change (local file, %d changes): median %.3f ms, 95%% %.3f ms, "
              "max %.3f ms\n", kRounds, at(0.5), at(0.95), millis.back());
  Close(*be_app->WindowAt(0));
  return session.WaitForExit() ? 0 : 1;
}
