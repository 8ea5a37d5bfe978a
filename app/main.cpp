#include <csignal>

#include "CommandLine.h"
#include "MainApp.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
  // A diagnostic written to a closed standard error is simply lost, and a file-size limit
  // makes a save fail with EFBIG ("File too large"), which the editor reports: neither
  // signal may end the program and take the user's edits with it.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  MainApp app;
  app.Run();
  return 0;
}
