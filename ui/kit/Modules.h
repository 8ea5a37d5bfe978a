#pragma once
// The parts of the program kept in shared modules beside it and opened only when used: the
// X window, and in it the accessibility bridge. A module is looked for next to the running
// program first (a build tree keeps them there), then in the package's library folder.
namespace kit {

// The address of `entry` in the module `file` (a file name such as
// "vimborc-editor-window.so"), opened once for the rest of the run. `global` makes the
// module's symbols visible to the modules opened after it. When the module cannot be
// opened or lacks the entry, one line goes to standard error, "cannot load <what>: <why>;
// <fallback>", and the result is null.
void* ModuleEntry(const char* file, const char* entry, bool global, const char* what,
                  const char* fallback);

}  // namespace kit
