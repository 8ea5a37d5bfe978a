#include <csignal>

#include "CommandLine.h"
#include "MainApp.h"

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.status) return *line.status;
  // Before any display or terminal screen opens: a FILE that cannot be edited shows nothing.
  if (line.file) {
    if (const std::optional<int> status = OpenFileArgument(*line.file)) return *status;
  }
  // A diagnostic written to a closed standard error is simply lost, and a file-size limit
  // makes a save fail with EFBIG ("File too large"), which the editor reports: neither
  // signal may end the program and take the user's edits with it.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  MainApp app;
  app.Run();
  return 0;
}
