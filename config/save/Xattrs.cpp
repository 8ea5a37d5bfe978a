#include "config/save/Xattrs.h"

#include <cerrno>
#include <cstring>

namespace config {

namespace {

// A list or value can grow between asking for its length and reading it; it is asked
// again a few times before the save gives up on it.
constexpr int kSizeTries = 5;

// Reads what `call(buffer, size)` gives, sized by `call(nullptr, 0)` first.
template <typename Call>
int read_sized(const Call& call, std::string& out) {
  for (int tries = 0; tries < kSizeTries; ++tries) {
    const long size = call(nullptr, 0);
    if (size < 0) return static_cast<int>(-size);
    out.resize(static_cast<std::size_t>(size));
    if (size == 0) return 0;
    const long got = call(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (got != -ERANGE) return static_cast<int>(-got);
  }
  return ERANGE;
}

// The names of the open file's attributes, each ended by a NUL.
int read_names(FileOps& ops, int fd, std::string& names) {
  return read_sized([&](char* data, std::size_t size) { return ops.ListXattrs(fd, data, size); },
                    names);
}

int read_value(FileOps& ops, int fd, const std::string& name, std::string& value) {
  return read_sized(
      [&](char* data, std::size_t size) { return ops.GetXattr(fd, name, data, size); }, value);
}

const Xattr* find(const Xattrs& xattrs, const std::string& name) {
  for (const Xattr& xattr : xattrs) {
    if (xattr.name == name) return &xattr;
  }
  return nullptr;
}

}  // namespace

int read_xattrs(FileOps& ops, int fd, Xattrs& xattrs) {
  xattrs.clear();
  std::string names;
  const int listed = read_names(ops, fd, names);
  if (listed == ENOTSUP) return 0;
  if (listed != 0) return listed;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
    Xattr xattr{names.c_str() + at, {}};
    const int error = read_value(ops, fd, xattr.name, xattr.value);
    if (error == ENODATA) continue;  // removed since the names were listed
    if (error != 0) return error;
    xattrs.push_back(std::move(xattr));
  }
  return 0;
}

int give_xattrs(FileOps& ops, int fd, const Xattrs& wanted) {
  Xattrs held;
  int first = read_xattrs(ops, fd, held);
  auto note = [&first](int error) {
    if (first == 0) first = error;
  };
  for (const Xattr& xattr : held) {
    if (find(wanted, xattr.name) == nullptr) note(-ops.RemoveXattr(fd, xattr.name));
  }
  for (const Xattr& xattr : wanted) {
    const Xattr* has = find(held, xattr.name);
    if (has != nullptr && has->value == xattr.value) continue;
    note(-ops.SetXattr(fd, xattr.name, xattr.value.data(), xattr.value.size()));
  }
  return first;
}

}  // namespace config
