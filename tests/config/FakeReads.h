#pragma once
// The file calls with reads that misbehave the way real files and devices can; every
// other call is made as the system makes it.
#include <cstddef>

#include "config/files/FileOps.h"

class FakeReads : public config::FileOps {
 public:
  // Each read returns at most `limit` bytes, so lines cross block ends at every position.
  void LimitTo(std::size_t limit) { limit_ = limit; }
  // Reads `bytes` bytes in all, then fails every read with EIO.
  void FailAfter(std::size_t bytes) { failing_ = true, left_ = bytes; }

  long Read(int fd, void* data, std::size_t size, off_t offset) override;

 private:
  std::size_t limit_ = 0;  // 0: no limit
  bool failing_ = false;
  std::size_t left_ = 0;   // bytes still read before the failure
};
