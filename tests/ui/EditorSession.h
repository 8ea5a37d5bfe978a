#pragma once
// One run of the editor in this process, as a user would have it: its own working
// directory, HOME and output path in a temporary folder, a resource file where the test
// puts it, and standard error caught. Start builds the application (which reads the file
// and shows the window) and runs its loop on a thread of its own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ui/kit/headless/Driver.h"

#include "MainApp.h"
#include "tests/support/StandardErrorCapture.h"

class EditorSession {
 public:
  EditorSession();
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  std::filesystem::path Home() const { return root_ / "home"; }
  std::filesystem::path Work() const { return root_ / "work"; }
  std::filesystem::path Output() const { return output_; }
  // Where "OK" writes; set before Start.
  void SetOutput(const std::filesystem::path& path);

  void WriteHomeFile(const std::string& content) const;
  void WriteWorkFile(const std::string& content) const;

  void Start();
  bool WaitForExit() { return run_->WaitForExit(); }
  bool Exited() { return run_->Exited(); }
  // Everything written to standard error so far (call once the window is idle or gone).
  std::string Errors() const { return errors_->Text(); }
  // The output file's bytes, or nothing when there is no file.
  std::optional<std::string> Written() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path output_;
  std::filesystem::path old_cwd_;
  std::optional<std::string> old_home_, old_output_;
  std::optional<StandardErrorCapture> errors_;
  std::unique_ptr<MainApp> app_;
  std::unique_ptr<kit::driver::AppRun> run_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);
