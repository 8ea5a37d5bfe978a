// Blank images made from the drives' path fields: the size the page marks at that moment,
// the field pointed at the new file, and an alert whenever nothing is made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <Button.h>
#include <MenuField.h>
#include <TextControl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "Fixtures.h"

namespace {

using namespace kit::driver;
namespace fs = std::filesystem;

BWindow& TheWindow() { return *be_app->WindowAt(0); }
BTextControl& Field(const char* name) { return *Find<BTextControl>(TheWindow(), name); }

// The alert shown now, answered with `button`; its text.
std::string Answered(int32 button = 0) {
  const std::optional<AlertInfo> alert = PendingAlert();
  if (!alert) return "no alert";
  EXPECT_TRUE(AnswerAlert(button));
  EXPECT_TRUE(WaitIdle(TheWindow()));
  return alert->text;
}

// The three fields offer images, the other path fields none.
TEST(BlankImageTest, TheDrivesPathFieldsOfferImages) {
  EditorSession session;
  session.Start();
  EXPECT_EQ(Field("fHWRcfile").NewFileOffered()->label, "Create Blank Image\u2026");
  EXPECT_EQ(Field("fHWRcfile").NewFileOffered()->suggested_name, "c.img");
  EXPECT_EQ(Field("fHWRffile").NewFileOffered()->label, "Create Blank Floppy Image\u2026");
  EXPECT_EQ(Field("fHWRffile").NewFileOffered()->suggested_name, "a.img");
  EXPECT_EQ(Field("fHWRbfile").NewFileOffered()->suggested_name, "b.img");
  for (const char* name : {"fHWRcdrom", "fSYSlog", "fROMvga", "fROMbios", "fHWRmegs"})
    EXPECT_EQ(Field(name).NewFileOffered(), nullptr) << name;
  ASSERT_TRUE(AskNewFile(Field("fHWRcdrom")));
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_FALSE(PendingAlert(Timeout(200)));
}

// The marked size of the moment counts, not the file's; the field keeps its relative form
// and "OK" writes it; its tooltip still names the same output.
TEST(BlankImageTest, AnImageChosenInTheDialogHasTheMarkedSizeAndTheFieldFollows) {
  EditorSession session;
  session.WriteWorkFile(kFullFile);
  session.Start();
  const std::string tooltip = Find<BButton>(TheWindow(), "START")->ToolTipText();
  ASSERT_TRUE(Choose(*Find<BMenuField>(TheWindow(), "mfHWRcsize"), "504 MB"));
  fs::create_directory(session.Work() / "imgs");
  const fs::path image = fs::current_path() / "imgs" / "dos.img";
  ASSERT_TRUE(ChooseNewFile(Field("fHWRcfile"), image.string()));
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_FALSE(PendingAlert(Timeout(200)));
  EXPECT_EQ(fs::file_size(image), 528482304u);
  EXPECT_STREQ(Field("fHWRcfile").Text(), "imgs/dos.img");
  EXPECT_EQ(Find<BButton>(TheWindow(), "START")->ToolTipText(), tooltip);
  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_NE(session.Written()->find("diskc: file=\"imgs/dos.img\", cyl=1024, heads=16, spt=63"),
            std::string::npos);
}

// Without a type nothing is made and the alert asks for one; once one is chosen, the image
// has its length. An absolute field gets the absolute path.
TEST(BlankImageTest, AFloppyImageWantsATypeFirst) {
  EditorSession session;
  session.Start();
  const std::string image = (fs::current_path() / "a.img").string();
  ASSERT_TRUE(ChooseNewFile(Field("fHWRffile"), image));
  EXPECT_EQ(Answered(), "No image was made: \"Drive A Type\" has no type. Choose the type first.");
  EXPECT_FALSE(fs::exists(image));
  EXPECT_STREQ(Field("fHWRffile").Text(), "");
  ASSERT_TRUE(Choose(*Find<BMenuField>(TheWindow(), "mfHWRastat"), "5.25\" 1.2 MB"));
  ASSERT_TRUE(ChooseNewFile(Field("fHWRffile"), image));
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_EQ(fs::file_size(image), 1228800u);
  EXPECT_EQ(Field("fHWRffile").Text(), image);
}

// "Other" takes the file's geometry when it is whole numbers above zero.
TEST(BlankImageTest, OtherUsesTheFilesGeometryOrSaysItIsNotKnown) {
  const struct {
    const char* diskc;
    bool made;
  } cases[] = {
      {"diskc: file=c.img, cyl=100, heads=2, spt=3\n", true},
      {"diskc: file=c.img, cyl=100x, heads=2, spt=3\n", false},
      {"", false},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.diskc);
    EditorSession session;
    session.WriteWorkFile(one.diskc);
    session.Start();
    ASSERT_EQ(Find<BMenuField>(TheWindow(), "mfHWRcsize")->ShownLabel(), "Other");
    const fs::path image = fs::current_path() / "other.img";
    ASSERT_TRUE(ChooseNewFile(Field("fHWRcfile"), image.string()));
    if (one.made) {
      ASSERT_TRUE(WaitIdle(TheWindow()));
      EXPECT_EQ(fs::file_size(image), 100u * 2 * 3 * 512);
    } else {
      EXPECT_NE(Answered().find("the geometry of \"Other\" is not known"), std::string::npos);
      EXPECT_FALSE(fs::exists(image));
    }
  }
}

// An existing file, or a folder that is not there: the alert names the path and the
// reason, and the file and the field stay as they were.
TEST(BlankImageTest, FailuresNameThePathAndTheReason) {
  EditorSession session;
  session.WriteWorkFile(kFullFile);
  session.Start();
  const fs::path taken = fs::current_path() / "b.img";
  WriteFile(taken, "my floppy");
  ASSERT_TRUE(ChooseNewFile(Field("fHWRbfile"), taken.string()));
  EXPECT_EQ(Answered(), "Could not make the blank image " + taken.string() +
                            ": File exists. Images are made as new files only: choose a free "
                            "name.");
  EXPECT_EQ(ReadFile(taken), "my floppy");
  const fs::path nowhere = fs::current_path() / "gone" / "b.img";
  ASSERT_TRUE(ChooseNewFile(Field("fHWRbfile"), nowhere.string()));
  EXPECT_EQ(Answered(), "Could not make the blank image " + nowhere.string() +
                            ": No such file or directory. Nothing was made.");
  EXPECT_STREQ(Field("fHWRbfile").Text(), "b.img");
}

// Ctrl+N in the terminal: the field's own path, or the suggested name in the working
// directory, shown with the size for a "Create" or a "Cancel".
TEST(BlankImageTest, WithoutADialogTheFieldsPathIsConfirmedFirst) {
  EditorSession session;
  session.WriteWorkFile(kFullFile);
  session.Start();
  const fs::path image = fs::current_path() / "c.img";
  ASSERT_TRUE(AskNewFile(Field("fHWRcfile")));
  const std::optional<AlertInfo> question = PendingAlert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->buttons, (std::vector<std::string>{"Cancel", "Create"}));
  EXPECT_EQ(question->escape_button, 0);
  EXPECT_EQ(Answered(0), "Create a blank image of 32,117,760 bytes at " + image.string() + "?");
  EXPECT_FALSE(fs::exists(image));
  ASSERT_TRUE(AskNewFile(Field("fHWRcfile")));
  Answered(1);
  EXPECT_EQ(fs::file_size(image), 32117760u);
  EXPECT_STREQ(Field("fHWRcfile").Text(), "c.img");

  ASSERT_TRUE(SetText(Field("fHWRffile"), ""));
  ASSERT_TRUE(AskNewFile(Field("fHWRffile")));
  const fs::path floppy = fs::current_path() / "a.img";
  EXPECT_EQ(Answered(1), "Create a blank image of 1,474,560 bytes at " + floppy.string() + "?");
  EXPECT_EQ(fs::file_size(floppy), 1474560u);
  EXPECT_EQ(Field("fHWRffile").Text(), floppy.string());
}

}  // namespace
