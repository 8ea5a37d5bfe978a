#pragma once
// What killed saves left under staging names (see StagingName.h), found by the next save
// into the folder. A leftover goes only where it is provably no copy of anything the
// folder would lose: content no save finished, or a second name or a copy of the target
// or its backup. Whatever else it holds stays, for the user to find.
#include <string>
#include <vector>

#include "config/save/NewFile.h"

namespace config {

struct Strays {
  // A save writing the target in place was killed: the target may be cut short, and the
  // backup holds the last whole version, so this save must keep it.
  bool backup_is_last_whole = false;
  // The leftovers that say so; they go once the target is whole again.
  std::vector<std::string> marks;
};

// Removes the leftovers of processes that no longer run (this process's own are never
// taken for those), comparing them with the open target `target` (or -1) and the file
// named `backup`.
Strays remove_strays(FileOps& ops, const Folder& folder, int target, const std::string& backup);

}  // namespace config
