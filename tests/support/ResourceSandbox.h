#pragma once
// A private directory tree for reading resource files: while a sandbox lives, its "work"
// directory is the working directory and its "home" directory the value of HOME. Both are
// restored, and the tree removed, when it is destroyed.
#include <optional>
#include <string>
#include <string_view>

#include "config/read/Reader.h"

class ResourceSandbox {
 public:
  ResourceSandbox();
  ~ResourceSandbox();
  ResourceSandbox(const ResourceSandbox&) = delete;
  ResourceSandbox& operator=(const ResourceSandbox&) = delete;

  const std::string& root() const { return root_; }
  const std::string& work() const { return work_; }
  const std::string& home() const { return home_; }
  // The two candidates the reader tries, as absolute paths.
  std::string WorkFile() const { return work_ + "/.vimborc"; }
  std::string HomeFile() const { return home_ + "/.vimborc"; }

  void WriteWorkFile(std::string_view content) const;
  void WriteHomeFile(std::string_view content) const;
  // Removes whatever stands at the candidate's path; nothing there is fine.
  void RemoveWorkFile() const;
  void RemoveHomeFile() const;

  struct Reading {
    config::ReadResult result;
    std::string messages;  // everything the reading wrote to its error stream
  };
  // Reads from the state the window starts in: every setting absent but the six floppy
  // settings, which hold the empty text.
  static Reading Read();

 private:
  std::string root_, work_, home_;
  std::string old_cwd_;
  std::optional<std::string> old_home_;
};

// Writes `content` to `path`, replacing the file; aborts when it cannot, since nothing
// that follows would mean anything.
void write_whole_file(const std::string& path, std::string_view content);
