/*
 * Points the whole process at a fresh temporary folder, runs the application there and puts
 * everything back afterwards. The constructor saves the working directory, HOME and VIMBORC_OUTPUT
 * before changing them; the destructor restores them and deletes the folder. As this state belongs
 * to the process, one session must end before the next is built.
 */
#include "EditorSession.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "config/settings/Settings.h"

namespace {

std::optional<std::string> Environment(const char* name) {
  // Copied into a string, since a later setenv may invalidate the pointer getenv returned.
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    // A variable that was unset is removed again, which differs from setting it to an empty
    // string.
    unsetenv(name);
  }
}

std::filesystem::path MakeTempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "editor-ui-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable buffer and
  // afterwards holds the folder's name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

EditorSession::EditorSession()
    : root_(MakeTempRoot()),
      output_(root_ / "out" / ".vimborc"),
      old_cwd_(std::filesystem::current_path()),
      old_home_(Environment("HOME")),
      old_output_(Environment("VIMBORC_OUTPUT")) {
  std::filesystem::create_directories(Home());
  std::filesystem::create_directories(Work());
  std::filesystem::create_directories(output_.parent_path());
  std::filesystem::current_path(Work());
  setenv("HOME", Home().c_str(), 1);
  setenv("VIMBORC_OUTPUT", output_.c_str(), 1);
  config::reset_settings();
  errors_.emplace();
}

// The loop ends (a quit is posted if the test left it running) before anything it may
// still use goes away.
EditorSession::~EditorSession() {
  run_.reset();
  app_.reset();
  errors_.reset();
  // The process leaves the temporary folder before it is deleted.
  std::filesystem::current_path(old_cwd_);
  Restore("HOME", old_home_);
  Restore("VIMBORC_OUTPUT", old_output_);
  std::filesystem::remove_all(root_);
}

void EditorSession::SetOutput(const std::filesystem::path& path) {
  output_ = path;
  setenv("VIMBORC_OUTPUT", output_.c_str(), 1);
}

void EditorSession::WriteHomeFile(const std::string& content) const {
  WriteFile(Home() / ".vimborc", content);
}

void EditorSession::WriteWorkFile(const std::string& content) const {
  WriteFile(Work() / ".vimborc", content);
}

void EditorSession::Start() {
  app_ = std::make_unique<MainApp>();
  // The run refers to the application, so the application is built first and, in the destructor,
  // destroyed last.
  run_ = std::make_unique<kit::driver::AppRun>(*app_);
}

std::optional<std::string> EditorSession::Written() const {
  // Keeps a file that was never written distinct from one written empty.
  if (!std::filesystem::exists(output_)) return std::nullopt;
  return ReadFile(output_);
}
