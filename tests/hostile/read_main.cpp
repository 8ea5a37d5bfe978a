// hostile_read DIR: reads DIR/.vimborc as the editor would at start-up, with HOME set to
// DIR, and writes the reading's messages to standard error. For measuring time and memory.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "config/read/Reader.h"
#include "config/settings/Settings.h"

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: hostile_read DIR (a directory holding .vimborc)\n");
    return 2;
  }
  ::setenv("HOME", argv[1], 1);
  config::store_floppy_start_values();
  return config::parse_vimborc() == config::ReadResult::kNoHome ? 1 : 0;
}
