// Paths reach the fields without typing: a dropped file, a file chosen in the dialog.
#include <gtest/gtest.h>

#include <Button.h>
#include <TextControl.h>

#include <filesystem>
#include <set>
#include <string>

#include "EditorSession.h"
#include "Fixtures.h"
#include "config/read/Reader.h"

namespace {

using namespace kit::driver;

BWindow& TheWindow() { return *be_app->WindowAt(0); }

TEST(PathFieldTest, TheSevenPathFieldsAndNoOthersTakeFiles) {
  EditorSession session;
  session.Start();
  const std::set<std::string> paths = {"fHWRffile", "fHWRbfile", "fHWRcfile", "fHWRcdrom",
                                       "fSYSlog",   "fROMvga",   "fROMbios"};
  const char* const others[] = {"fHWRmegs", "fSYSips", "fSYSvga",
                                "fSYSkey",  "fSYSfcd", "fROMaddr"};
  for (const std::string& name : paths) {
    auto* field = Find<BTextControl>(TheWindow(), name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_TRUE(field->HoldsPath()) << name;
  }
  for (const char* name : others) {
    auto* field = Find<BTextControl>(TheWindow(), name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_FALSE(field->HoldsPath()) << name;
  }
}

// What a file manager sends for one file, escapes and all, ends up decoded in the file.
TEST(PathFieldTest, ADroppedDiskImageIsWrittenOnOk) {
  EditorSession session;
  session.WriteHomeFile(kFullFile);
  session.Start();
  auto* disk = Find<BTextControl>(TheWindow(), "fHWRcfile");
  ASSERT_TRUE(Drop(*disk, "file:///home/u/My%20Disks/dos622.img\r\n"));
  ASSERT_TRUE(Drop(*Find<BTextControl>(TheWindow(), "fHWRmegs"), "file:///home/u/64"));
  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
  ASSERT_TRUE(session.WaitForExit());
  ASSERT_TRUE(session.Written());
  EXPECT_NE(session.Written()->find("diskc: file=\"/home/u/My Disks/dos622.img\", cyl=615"),
            std::string::npos);
  EXPECT_NE(session.Written()->find("megs: 32\n"), std::string::npos);
}

// A dropped path holding a comma is taken, and "OK" refuses it as it refuses a typed one.
TEST(PathFieldTest, ADroppedPathTheFileCannotKeepIsRefusedOnOk) {
  EditorSession session;
  session.Start();
  ASSERT_TRUE(Drop(*Find<BTextControl>(TheWindow(), "fROMbios"), "file:///roms/a%2Cb.bin"));
  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
  const std::optional<AlertInfo> alert = PendingAlert();
  ASSERT_TRUE(alert);
  EXPECT_NE(alert->text.find("\"BIOS ROM path\" holds a comma"), std::string::npos);
  ASSERT_TRUE(AnswerAlert(0));
  ASSERT_TRUE(WaitIdle(TheWindow()));
  EXPECT_FALSE(session.Written());
}

// The tooltip names the file "OK" writes, absolute, without resolving what a link or ".."
// would lead to.
TEST(PathFieldTest, TheOkButtonsTooltipNamesTheFileItWrites) {
  const struct {
    const char* output;
    const char* shown;  // after the working directory
  } cases[] = {
      {"./out.vimborc", "/out.vimborc"},
      {"link.vimborc", "/link.vimborc"},
      {"a/../b.vimborc", "/a/../b.vimborc"},
  };
  for (const auto& one : cases) {
    EditorSession session;
    std::filesystem::create_symlink(session.Output(), session.Work() / "link.vimborc");
    session.SetOutput(one.output);
    session.Start();
    EXPECT_EQ(Find<BButton>(TheWindow(), "START")->ToolTipText(),
              "Saves to " + std::filesystem::current_path().string() + one.shown);
  }
  EditorSession session;
  session.Start();
  EXPECT_EQ(Find<BButton>(TheWindow(), "START")->ToolTipText(),
            "Saves to " + session.Output().string());
}

// A file chosen in the dialog for a field holding a relative path is written relative to
// the folder of the file being edited, where the checks judge it and the emulator resolves
// it, not to the working directory: inside that folder it stays relative, anywhere else
// (the working directory included) it is written whole.
TEST(PathFieldTest, AChosenFileIsRelativeToTheEditedFilesFolder) {
  EditorSession session;
  const std::filesystem::path machine = session.Home().parent_path() / "machines" / "dos";
  std::filesystem::create_directories(machine);
  WriteFile(machine / ".vimborc", "floppya: 1_44=a.img, status=inserted\n"
                                  "diskc: file=c.img, cyl=615, heads=6, spt=17\n");
  struct Unnamed {  // the next session reads as if no file had been named
    ~Unnamed() { config::name_resource_file(""); }
  } unnamed;
  ASSERT_EQ(config::name_resource_file((machine / ".vimborc").string()), std::nullopt);
  session.Start();
  struct Case {
    const char* field;
    std::filesystem::path chosen;
    std::string text;
  };
  const Case cases[] = {
      {"fHWRffile", machine / "disks" / "boot.img", "disks/boot.img"},
      {"fHWRcfile", session.Work() / "c.img", (session.Work() / "c.img").string()},
  };
  for (const Case& one : cases) {
    auto* field = Find<BTextControl>(TheWindow(), one.field);
    ASSERT_TRUE(ChooseFile(*field, one.chosen.string()));
    ASSERT_TRUE(WaitIdle(TheWindow()));
    EXPECT_EQ(field->Text(), one.text) << one.field;
  }
  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "END")));
  ASSERT_TRUE(session.WaitForExit());
}

}  // namespace
