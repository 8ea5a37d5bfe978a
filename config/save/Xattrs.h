#pragma once
// A file's extended attributes (its access control list, user.* tags and comments,
// security labels), read from one open file and given to another, so that a file which
// replaces another keeps them. Each function returns 0 or an error number.
#include <string>
#include <vector>

#include "config/files/FileOps.h"

namespace config {

struct Xattr {
  std::string name;
  std::string value;
};
using Xattrs = std::vector<Xattr>;

// Every attribute of the open file `fd` that this user may see; a file system that has
// no attributes gives none.
int read_xattrs(FileOps& ops, int fd, Xattrs& xattrs);

// Makes the attributes of the open file `fd` be `wanted`: each it lacks or holds with
// another value is set, each it holds beyond them (an access list inherited from the
// folder) is removed. All are tried; the first failure is returned.
int give_xattrs(FileOps& ops, int fd, const Xattrs& wanted);

}  // namespace config
