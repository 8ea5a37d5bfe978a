#pragma once
// The marks of the seven path fields: each is checked as the emulator will use what it
// names (config::path_problem), off the window's thread, and marked with the reason when
// it will not work. The marks only tell: nothing is refused for them.
#include <SupportDefs.h>

#include <map>
#include <memory>
#include <optional>

#include "PathChecks.h"
#include "config/paths/ImageSize.h"

class BLooper;

namespace config {
class FileOps;
}  // namespace config

class PathMarks {
 public:
  // Answers are announced to `window` with kPathsChecked.
  explicit PathMarks(BLooper& window);

  // Window thread, under its lock. Checks each path field whose path, or what it must be,
  // changed since it was last asked; every one with `again` (the window came back: the
  // files may have changed meanwhile). An empty field loses its mark at once.
  void Check(bool again);
  // Window thread, on kPathsChecked: marks each field whose answer is for what it holds now.
  // Drive C's field also suggests the size of the image it names, when the size menu does
  // not mark it yet.
  void Show();
  // Window thread, on kUseImageSize: marks the size Drive C's field suggests. The size is
  // never changed but when the user asks.
  void UseImageSize();

 private:
  void Suggest(const PathChecks::Answer& answer);

  PathChecks checks_;
  std::optional<config::DiskChoice> suggested_;
  std::map<int, PathChecks::Check> asked_;  // by the field's place in Fields()
};

// Tests: the file calls of the checks of windows made from now on.
void UsePathCheckOps(std::shared_ptr<config::FileOps> ops);
