#pragma once
// Saves made by an ordinary user. Run as root (as CI does), they are made by the
// unprivileged user 65534 in a child process; run as an ordinary user, by that user.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "config/files/FileOps.h"

bool is_root();
// The ordinary user who saves, and that user's group.
extern const uid_t kUser;
extern const gid_t kGroup;

// Runs `work` as the ordinary user and gives what it returned ("" for success, else the
// failure's text). Run as root, the user is also a member of `groups`.
std::string as_user(const std::function<std::string()>& work,
                    const std::vector<gid_t>& groups = {});
// Saves as the ordinary user through `ops`; gives "" for success or the failure's text.
std::string save_as_user(const std::string& path, const std::string& content,
                         config::FileOps& ops);
std::string save_as_user(const std::string& path, const std::string& content);
