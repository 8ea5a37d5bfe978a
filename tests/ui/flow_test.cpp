// How the window ends: "Cancel" and the close box write nothing; "OK" writes and quits only
// when the save worked, and otherwise tells the user and keeps the window open.
#include <gtest/gtest.h>

#include <Button.h>
#include <MenuField.h>
#include <TabView.h>
#include <TextControl.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "EditorSession.h"
#include "Fixtures.h"
#include "HWRView.h"
#include "MessageCodes.h"
#include "StartView.h"
#include "config/files/FileOps.h"

namespace {

using namespace kit::driver;

BWindow& TheWindow() { return *be_app->WindowAt(0); }

bool PressOk() { return Click(*Find<BButton>(TheWindow(), "START")); }

// The refused field's page is shown and the field has the focus, ready to be mended.
void ExpectFieldShown(BTextControl* field, int32 page) {
  EXPECT_EQ(Find<BTabView>(TheWindow(), "tab_view")->Selection(), page);
  EXPECT_TRUE(field->IsFocus());
}

// The window has handled everything and is still there, waiting for the user.
void ExpectStillOpen(EditorSession& session) {
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_FALSE(session.Exited());
  EXPECT_EQ(ShownWindows(), 1);
}

TEST(EndTest, CancelAndCloseWriteNothing) {
  for (bool by_close_box : {false, true}) {
    SCOPED_TRACE(by_close_box ? "close box" : "Cancel");
    EditorSession session;
    session.WriteHomeFile(kFullFile);
    session.Start();
    if (by_close_box) {
      ASSERT_TRUE(Close(TheWindow()));
    } else {
      ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "END")));
    }
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_FALSE(session.Written());
    EXPECT_EQ(session.Errors(), "could not open file '.vimborc', trying home directory.\n"
                                "# using rc file '" +
                                    (session.Home() / ".vimborc").string() + "'.\n");
  }
}


// A read that stopped part-way is told once the window is shown: the file by its absolute
// path (though read by its relative one), what was left out, and a button that cannot be
// taken for the window's "OK".
TEST(StartTest, AReadStoppedPartWayNamesTheFileAndWhatSavingLeavesOut) {
  EditorSession session;
  session.WriteWorkFile("megs: 16\n");
  session.Start();
  TheWindow().PostMessage(kReadStopped);
  const std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text, "Could not read all of " +
                             std::filesystem::canonical(session.Work() / ".vimborc").string() +
                             ": reading stopped at an error.\n\nThe rest of the file was not "
                             "read, and the pages do not show it. Saving now would leave it "
                             "out of the file written: of the lines the editor does not show, "
                             "only those before the error are kept.");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"Continue"});
  EXPECT_EQ(alert->type, B_WARNING_ALERT);
  ASSERT_TRUE(AnswerAlert(0));
  ExpectStillOpen(session);
  ASSERT_TRUE(Close(TheWindow()));
  ASSERT_TRUE(session.WaitForExit());
}

// A comma or a double quote would not read back the same: the field is named and nothing
// is written until the value is mended.
TEST(EndTest, AValueTheFileCannotKeepIsRefused) {
  const struct {
    const char* view;
    const char* label;
    const char* value;
    int32 page;
  } cases[] = {{"fSYSlog", "Log file path", "a,b.log", 1},
               {"fROMbios", "BIOS ROM path", "bios\"x", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EditorSession session;
    session.Start();
    BTextControl* field = Find<BTextControl>(TheWindow(), c.view);
    ASSERT_TRUE(SetText(*field, c.value));
    ASSERT_TRUE(PressOk());

    const std::optional<AlertInfo> alert = PendingAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, std::string("The value of \"") + c.label +
                               "\" holds a comma or a double quote, which the resource file "
                               "cannot keep. Remove it and press OK again.");
    ASSERT_TRUE(AnswerAlert(0));
    ExpectStillOpen(session);
    ExpectFieldShown(field, c.page);
    EXPECT_FALSE(session.Written());

    ASSERT_TRUE(SetText(*field, "plain"));
    ASSERT_TRUE(PressOk());
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_TRUE(session.Written());
  }
}
// A floppy path without a type cannot be written: the user is asked to choose one.
TEST(EndTest, MissingFloppyTypeKeepsTheWindowOpen) {
  struct Drive {
    BTextControl* HWRView::*path;
    BMenuField* HWRView::*type;
    const char* text;
  };
  for (const Drive& drive : {Drive{&HWRView::floppyAText, &HWRView::floppyATypeField,
                                   "Choose a type for drive A."},
                             Drive{&HWRView::floppyBText, &HWRView::floppyBTypeField,
                                   "Choose a type for drive B."}}) {
    SCOPED_TRACE(drive.text);
    EditorSession session;
    session.Start();
    ASSERT_TRUE(SetText(*(hView->*drive.path), "fd.img"));
    ASSERT_TRUE(SelectTab(*Find<BTabView>(TheWindow(), "tab_view"), 2));
    ASSERT_TRUE(PressOk());

    const std::optional<AlertInfo> alert = PendingAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->text, drive.text);
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(alert->type, B_WARNING_ALERT);
    EXPECT_EQ(alert->width, B_WIDTH_AS_USUAL);
    ASSERT_TRUE(AnswerAlert(0));
    ExpectStillOpen(session);
    // The type menu takes no focus: the drive's path field gets it.
    ExpectFieldShown(hView->*drive.path, 0);
    EXPECT_FALSE(session.Written());

    ASSERT_TRUE(Choose(*(hView->*drive.type), "3.5\" 720 KB"));
    ASSERT_TRUE(PressOk());
    ASSERT_TRUE(session.WaitForExit());
    ASSERT_TRUE(session.Written());
    EXPECT_NE(session.Written()->find("720k=fd.img, status=ejected\n"), std::string::npos);
  }
}

TEST(EndTest, MissingFolderIsExplained) {
  EditorSession session;
  const std::filesystem::path folder = session.Work() / "no" / "such";
  session.SetOutput(folder / ".vimborc");
  session.Start();
  ASSERT_TRUE(PressOk());

  const std::string failure = (folder / ".vimborc").string() + ": No such file or directory";
  const std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text, "Could not save " + failure + ".\n\nThe folder " + folder.string() +
                             " does not exist. Set VIMBORC_OUTPUT to the file to write.");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(alert->title, "");
  ASSERT_TRUE(AnswerAlert(0));
  ExpectStillOpen(session);
  EXPECT_NE(session.Errors().find("\ncould not save " + failure + ".\n"), std::string::npos)
      << session.Errors();

  // The user makes the folder and tries again.
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_TRUE(session.Written());
}

// Another program writes the file while the editor is open: "OK" asks before replacing
// it, "Cancel" keeps the window open and the file as it is, "Replace" saves over it and
// puts the other program's content in the backup.
TEST(EndTest, AFileChangedMeanwhileIsReplacedOnlyWhenAsked) {
  EditorSession session;
  session.WriteHomeFile(kFullFile);
  WriteFile(session.Output(), "old\n");
  session.Start();
  WriteFile(session.Output(), "changed by the emulator\n");
  ASSERT_TRUE(PressOk());

  std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text.substr(0, alert->text.find('\n')),
            session.Output().string() + " was changed by another program after the editor started.");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Replace", "Cancel"}));
  EXPECT_EQ(alert->type, B_WARNING_ALERT);
  ASSERT_TRUE(AnswerAlert(1));
  ExpectStillOpen(session);
  EXPECT_EQ(session.Written(), "changed by the emulator\n");

  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(PendingAlert());
  ASSERT_TRUE(AnswerAlert(0));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Written(), kFullFileWritten);
  EXPECT_EQ(ReadFile(session.Output().string() + ".bak"), "changed by the emulator\n");
}

// Every call of one kind fails with one error.
class FailingCall : public config::FileOps {
 public:
  FailingCall(Call call, int error) : call_(call), error_(error) {}

 protected:
  int Before(Call call) override { return call == call_ ? -error_ : 0; }

 private:
  Call call_;
  int error_;
};

// A save that fails part-way leaves the old file as it was and the window open; once the
// cause is gone, "OK" saves and the old content is kept as the backup.
TEST(EndTest, FailedSaveKeepsTheOldFile) {
  using Call = config::FileOps::Call;
  const struct {
    Call call;
    int error;
    const char* reason;
  } failures[] = {{Call::kOpenTarget, EACCES, "Permission denied"},  // a write-protected file
                  {Call::kOpenTemp, EACCES, "Permission denied"},
                  {Call::kExchange, EIO, "Input/output error"},
                  {Call::kWrite, ENOSPC, "No space left on device"},
                  {Call::kWrite, EFBIG, "File too large"},
                  {Call::kSync, EIO, "Input/output error"},
                  {Call::kClose, EDQUOT, "Disk quota exceeded"}};

  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.reason);
    EditorSession session;
    session.WriteHomeFile(kFullFile);
    WriteFile(session.Output(), "old\n");
    WriteFile(session.Output().string() + ".bak", "older\n");
    session.Start();
    FailingCall ops(failure.call, failure.error);
    sView->SetFileOps(&ops);
    ASSERT_TRUE(PressOk());

    const std::string text =
        "Could not save " + session.Output().string() + ": " + failure.reason + ".";
    const std::optional<AlertInfo> alert = PendingAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, text);
    ASSERT_TRUE(AnswerAlert(0));
    ExpectStillOpen(session);
    EXPECT_EQ(session.Written(), "old\n");
    // The backup is made before the target is replaced: a failure at the swap leaves it
    // holding the content the target still has.
    EXPECT_EQ(ReadFile(session.Output().string() + ".bak"),
              failure.call == Call::kExchange ? "old\n" : "older\n");
    EXPECT_NE(session.Errors().find("could not save " + session.Output().string() + ": " +
                                    failure.reason + ".\n"),
              std::string::npos);

    sView->SetFileOps(nullptr);
    ASSERT_TRUE(PressOk());
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.Written(), kFullFileWritten);
    EXPECT_EQ(ReadFile(session.Output().string() + ".bak"), "old\n");
  }
}

// When the backup is what cannot be written, the alert names the backup.
TEST(EndTest, AFailedBackupIsNamed) {
  EditorSession session;
  session.WriteHomeFile(kFullFile);
  WriteFile(session.Output(), "old\n");
  const std::filesystem::path backup = session.Output().string() + ".bak";
  std::filesystem::create_directory(backup);
  session.Start();
  ASSERT_TRUE(PressOk());
  const std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text, "Could not save " + backup.string() + ": Is a directory.");
  ASSERT_TRUE(AnswerAlert(0));
  ExpectStillOpen(session);
  EXPECT_EQ(session.Written(), "old\n");
  EXPECT_NE(session.Errors().find("could not save " + backup.string() + ": Is a directory.\n"),
            std::string::npos);
}

// After a failed save the user may still give up.
TEST(EndTest, CancelAfterAFailedSave) {
  EditorSession session;
  session.SetOutput(session.Work() / "missing" / ".vimborc");
  session.Start();
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(PendingAlert());
  ASSERT_TRUE(AnswerAlert(0));
  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "END")));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_FALSE(std::filesystem::exists(session.Output().parent_path()));
}

TEST(AboutTest, AlertChangesNothing) {
  EditorSession session;
  session.WriteHomeFile(kFullFile);
  session.Start();
  ASSERT_TRUE(RequestAbout());
  const std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"I agree"});
  EXPECT_EQ(alert->type, B_INFO_ALERT);
  EXPECT_EQ(alert->width, B_WIDTH_AS_USUAL);
  EXPECT_EQ(alert->text.rfind("Tarnell 0.3", 0), 0u) << alert->text;
  EXPECT_NE(alert->text.find("support@example.org"), std::string::npos);
  ASSERT_TRUE(AnswerAlert(0));
  ExpectStillOpen(session);
  EXPECT_EQ(hView->megsText->Text(), std::string("32"));
  EXPECT_FALSE(session.Written());
}

}  // namespace
