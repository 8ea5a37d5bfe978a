// "OK" keeps the lines of the file read that the editor does not show, and asks before it
// drops them.
#include <gtest/gtest.h>

#include <Button.h>

#include <unistd.h>

#include <string>

#include "EditorSession.h"
#include "Fixtures.h"

namespace {

using namespace kit::driver;

BWindow& TheWindow() { return *be_app->WindowAt(0); }

bool PressOk() { return Click(*Find<BButton>(TheWindow(), "START")); }

// kFullFile with lines the editor does not show between its own.
const std::string kMixedFile = std::string("# my set-up\n") + kFullFile +
                               "sb16: enabled=1\n"
                               "\n"
                               "#megs: 64\n"
                               "diskd: file=d.img";
const std::string kKeptSection = "\n" + std::string(30, '#') +
                                 "\n#KEPT FROM THE FILE READ\n"
                                 "# my set-up\nsb16: enabled=1\n#megs: 64\ndiskd: file=d.img\n";

TEST(KeptLinesTest, OkWritesThemAfterTheLayoutAndTheTooltipCountsThem) {
  EditorSession session;
  session.WriteHomeFile(kMixedFile);
  session.Start();
  EXPECT_EQ(Find<BButton>(TheWindow(), "START")->ToolTipText(),
            "Saves to " + session.Output().string() + ", keeping 4 other lines of " +
                (session.Home() / ".vimborc").string());
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Written(), kFullFileWritten + kKeptSection);
}

// The file read changed after the editor read it: "Cancel" (also Escape) keeps the window
// open and writes nothing; "Save without them" writes the layout alone.
TEST(KeptLinesTest, AChangedFileAsksBeforeTheyAreDropped) {
  const struct {
    const char* what;
    void (*change)(const std::filesystem::path& file);
    const char* reason;
  } cases[] = {
      {"changed", [](const std::filesystem::path& file) { WriteFile(file, "sb16: enabled=0\n"); },
       "another program changed it after the editor read it"},
      {"removed", [](const std::filesystem::path& file) { ASSERT_EQ(::unlink(file.c_str()), 0); },
       "it no longer exists"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.WriteHomeFile(kMixedFile);
    session.Start();
    c.change(session.Home() / ".vimborc");

    ASSERT_TRUE(PressOk());
    std::optional<AlertInfo> alert = PendingAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, "The 4 other lines of " + (session.Home() / ".vimborc").string() +
                               " cannot be kept as they were: " + c.reason +
                               ".\n\n\"Save without them\" saves the settings shown here and "
                               "drops those lines; \"Cancel\" leaves the window open.");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Save without them", "Cancel"}));
    EXPECT_EQ(alert->escape_button, 1);  // Enter presses the last one, "Cancel", too
    ASSERT_TRUE(AnswerAlert(1));
    ASSERT_TRUE(WaitIdle(TheWindow()));
    EXPECT_FALSE(session.Exited());
    EXPECT_FALSE(session.Written());

    ASSERT_TRUE(PressOk());
    ASSERT_TRUE(PendingAlert());
    ASSERT_TRUE(AnswerAlert(0));
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.Written(), kFullFileWritten);
  }
}

// Starts the editor on a home file of `content`, written to by "OK" when `read_is_output`,
// lets another program change that file, and presses "OK": the question it asks.
std::optional<AlertInfo> OkAfterAChange(EditorSession& session, const std::string& content,
                                        bool read_is_output) {
  session.WriteHomeFile(content);
  if (read_is_output) session.SetOutput(session.Home() / ".vimborc");
  session.Start();
  WriteFile(session.Home() / ".vimborc", "sb16: enabled=0\n");
  if (!PressOk()) return std::nullopt;
  return PendingAlert();
}

// The file read is the file "OK" writes, and another program changed it: one question,
// "Replace" or "Cancel", says that its other lines go with its content; no second one.
TEST(KeptLinesTest, AChangedFileThatIsAlsoTheOutputAsksOnce) {
  EditorSession session;
  const std::filesystem::path file = session.Home() / ".vimborc";
  std::optional<AlertInfo> alert = OkAfterAChange(session, kMixedFile, true);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text, file.string() +
                             " was changed by another program after the editor started.\n\n"
                             "\"Replace\" writes these settings over it; its present content "
                             "goes to the backup (.bak), and the 4 other lines of " +
                             file.string() +
                             " read at start are not kept. \"Cancel\" keeps the window open, "
                             "to look first.");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Replace", "Cancel"}));
  ASSERT_TRUE(AnswerAlert(1));
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_FALSE(session.Exited());
  EXPECT_EQ(ReadFile(file), "sb16: enabled=0\n");

  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(PendingAlert());
  ASSERT_TRUE(AnswerAlert(0));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(ReadFile(file), kFullFileWritten);
  EXPECT_EQ(ReadFile(file.string() + ".bak"), "sb16: enabled=0\n");
}

// A single kept line is named in the singular by both questions.
TEST(KeptLinesTest, OneKeptLineIsSpokenOfInTheSingular) {
  const std::string one_line = std::string("sb16: enabled=1\n") + kFullFile;
  {
    SCOPED_TRACE("the file read is not the output");
    EditorSession session;
    const std::string file = (session.Home() / ".vimborc").string();
    std::optional<AlertInfo> alert = OkAfterAChange(session, one_line, false);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, "The 1 other line of " + file +
                               " cannot be kept as it was: another program changed it after "
                               "the editor read it.\n\n\"Save without them\" saves the settings "
                               "shown here and drops that line; \"Cancel\" leaves the window "
                               "open.");
    ASSERT_TRUE(AnswerAlert(1));
  }
  {
    SCOPED_TRACE("the file read is the output");
    EditorSession session;
    const std::filesystem::path file = session.Home() / ".vimborc";
    std::optional<AlertInfo> alert = OkAfterAChange(session, one_line, true);
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->text.find(", and the 1 other line of " + file.string() +
                               " read at start is not kept. "),
              std::string::npos)
        << alert->text;
    ASSERT_TRUE(AnswerAlert(1));
  }
}

}  // namespace
