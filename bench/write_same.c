/* What a careful small program does to write a file's bytes anew: copies FROM into a new
 * file beside TO in 64 KB blocks, syncs it and renames it over TO. Prints its milliseconds
 * and its peak resident memory (VmHWM, in KB), as save_bench does.
 *   write_same FROM TO */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long peak_kb(void) {
  char line[256];
  long kb = -1;
  FILE* status = fopen("/proc/self/status", "r");
  if (status == NULL) return -1;
  while (fgets(line, sizeof line, status) != NULL)
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  fclose(status);
  return kb;
}

int main(int argc, char** argv) {
  static char block[64 * 1024];
  char staged[4096];
  struct timespec start, end;
  if (argc != 3) {
    fprintf(stderr, "usage: write_same FROM TO\n");
    return 2;
  }
  snprintf(staged, sizeof staged, "%s.new", argv[2]);
  clock_gettime(CLOCK_MONOTONIC, &start);
  int from = open(argv[1], O_RDONLY | O_CLOEXEC);
  int to = open(staged, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (from < 0 || to < 0) return 1;
  for (;;) {
    ssize_t got = read(from, block, sizeof block);
    if (got < 0) return 1;
    if (got == 0) break;
    if (write(to, block, (size_t)got) != got) return 1;
  }
  if (fsync(to) != 0 || close(to) != 0 || rename(staged, argv[2]) != 0) return 1;
  close(from);
  clock_gettime(CLOCK_MONOTONIC, &end);
  printf("%.2f %ld\n", (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6,
         peak_kb());
  return 0;
}
