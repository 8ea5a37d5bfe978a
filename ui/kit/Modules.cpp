// Modules.h: finding and opening the program's shared modules.
#include "ui/kit/Modules.h"

#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace kit {
namespace {

// The folder of the running program, with its final slash, or empty.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

// The package's library folder: the one set when the program was configured, or the one
// the installed layout puts beside the program's own folder.
std::string PackageFolder(const std::string& program_folder) {
  const std::string configured = VIMBORC_MODULE_DIR;
  if (!configured.empty()) return configured + "/";
  return program_folder + VIMBORC_MODULE_RELATIVE_DIR + "/";
}

// The module next to the program when it is there, else the one in the package's folder,
// whose absence the loader then reports.
std::string ModulePath(const char* file) {
  const std::string folder = ProgramFolder();
  const std::string beside = folder + file;
  if (!folder.empty() && ::access(beside.c_str(), F_OK) == 0) return beside;
  return PackageFolder(folder) + file;
}

}  // namespace

void* ModuleEntry(const char* file, const char* entry, bool global, const char* what,
                  const char* fallback) {
  const std::string path = ModulePath(file);
  // The module itself is linked to bind its symbols at once, so a missing one fails here;
  // its libraries bind theirs lazily, as they do in any program that links them.
  void* module = ::dlopen(path.c_str(), RTLD_LAZY | (global ? RTLD_GLOBAL : RTLD_LOCAL));
  void* found = module != nullptr ? ::dlsym(module, entry) : nullptr;
  if (found == nullptr) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "%s: cannot load %s: %s; %s\n", program_invocation_short_name, what,
                 why != nullptr ? why : path.c_str(), fallback);
  }
  return found;
}

}  // namespace kit
