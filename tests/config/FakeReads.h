#pragma once
// Read functions for LineReader that misbehave the way real files and devices can.

// Returns at most `limit` bytes per call, so lines cross block ends at every position.
void limit_reads_to(unsigned long limit);
long limited_read(int fd, void* data, unsigned long size);

// Reads `bytes` bytes in all, then fails every call with EIO.
void fail_reads_after(unsigned long bytes);
long failing_read(int fd, void* data, unsigned long size);
