// The path fields' marks: what each names is checked off the window's thread, the reason
// shown with the field, and "OK" saves whatever the marks say.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <Button.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <TextControl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "EditorSession.h"
#include "PathChecks.h"
#include "PathMarks.h"
#include "config/files/FileOps.h"

namespace {

using namespace kit::driver;

BWindow& TheWindow() { return *be_app->WindowAt(0); }
BTextControl& Field(const char* name) { return *Find<BTextControl>(TheWindow(), name); }

// What the realisation was last handed as the field's problem ("" without a mark).
std::string ShownProblem(const BTextControl& field) {
  const std::optional<kit::ViewState> state = ShownAfterChange(field);
  return state ? state->problem : "";
}

// Waits until the screen shows that problem for the field.
::testing::AssertionResult Shows(const BTextControl& field, const std::string& problem) {
  if (WaitFor([&] { return ShownProblem(field) == problem; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << field.Name() << " shows \"" << ShownProblem(field) << "\", not \"" << problem << "\"";
}

void MakeImage(const std::filesystem::path& path, off_t bytes) {
  WriteFile(path, "");
  ASSERT_EQ(::truncate(path.c_str(), bytes), 0);
}

constexpr const char* kFile =
    "floppya: 1_44=a.img, status=inserted\n"
    "floppyb: 720k=b.img, status=ejected\n"
    "diskc: file=c.img, cyl=615, heads=6, spt=17\n"
    "cdromd: dev=images, status=inserted\n"
    "log: logs/emu.log\n"
    "romimage: file=bios.bin, address=0xf0000\n"
    "vgaromimage: vgabios.bin\n";

// Relative paths are judged from the folder of the file read (here the home folder), each
// by what its drive needs; a change of the drive's type checks its path again.
TEST(PathMarksTest, EachWrongPathIsMarkedWithItsReasonAndOkStillSaves) {
  EditorSession session;
  session.WriteHomeFile(kFile);
  MakeImage(session.Home() / "a.img", 1474560);
  MakeImage(session.Home() / "b.img", 1474560);
  MakeImage(session.Home() / "c.img", 1000);
  std::filesystem::create_directory(session.Home() / "images");
  WriteFile(session.Home() / "vgabios.bin", "rom");
  session.Start();

  EXPECT_TRUE(Shows(Field("fHWRbfile"), "a 1,474,560-byte image in a 720 KB drive"));
  EXPECT_TRUE(Shows(Field("fHWRcfile"), "the image holds 1,000 bytes; the geometry describes "
                                        "32,117,760"));
  EXPECT_TRUE(Shows(Field("fHWRcdrom"), "a folder"));
  EXPECT_TRUE(Shows(Field("fSYSlog"), "the folder " + (session.Home() / "logs").string() +
                                          " does not exist"));
  EXPECT_TRUE(Shows(Field("fROMbios"), "no such file"));
  EXPECT_EQ(ShownProblem(Field("fHWRffile")), "");
  EXPECT_EQ(ShownProblem(Field("fROMvga")), "");

  ASSERT_TRUE(Choose(*Find<BMenuField>(TheWindow(), "mfHWRbstat"), "3.5\" 1.44 MB"));
  EXPECT_TRUE(Shows(Field("fHWRbfile"), ""));
  ASSERT_TRUE(SetText(Field("fHWRffile"), "a.im"));
  EXPECT_TRUE(Shows(Field("fHWRffile"), "no such file"));
  ASSERT_TRUE(SetText(Field("fHWRffile"), ""));  // nothing to check
  EXPECT_TRUE(Shows(Field("fHWRffile"), ""));
  WriteFile(session.Home() / "bios.bin", "rom");
  ASSERT_TRUE(Type(Field("fROMbios"), ""));  // unchanged text: no new check
  ASSERT_TRUE(SetText(Field("fROMbios"), "bios.bi"));
  ASSERT_TRUE(SetText(Field("fROMbios"), "bios.bin"));
  EXPECT_TRUE(Shows(Field("fROMbios"), ""));

  ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
  ASSERT_TRUE(session.WaitForExit());
  ASSERT_TRUE(session.Written());
  EXPECT_NE(session.Written()->find("diskc: file=\"c.img\", cyl=615"), std::string::npos);
  EXPECT_NE(session.Written()->find("cdromd: dev=images"), std::string::npos);
  EXPECT_EQ(session.Written()->find("floppya: 1_44=a.img"), std::string::npos) << *session.Written();
}

// Back from another program, the window looks again: a file made meanwhile is found.
TEST(PathMarksTest, TheWindowLooksAgainWhenItGetsTheKeyboardBack) {
  EditorSession session;
  session.WriteHomeFile("vgaromimage: vgabios.bin\n");
  session.Start();
  EXPECT_TRUE(Shows(Field("fROMvga"), "no such file"));
  WriteFile(session.Home() / "vgabios.bin", "rom");
  ASSERT_TRUE(Activate(TheWindow()));
  EXPECT_TRUE(Shows(Field("fROMvga"), ""));
}

std::string ShownSuggestion(const BTextControl& field) {
  const std::optional<kit::ViewState> state = ShownAfterChange(field);
  return state ? state->suggestion : "";
}

std::string MarkedSize() {
  const BMenuItem* item = Find<BMenuField>(TheWindow(), "mfHWRcsize")->Menu()->FindMarked();
  return item != nullptr ? item->Label() : "";
}

// Drive C's image holds another size than the one marked: its field suggests the image's
// size, which the menu marks only when the user takes it; the file then gets its geometry.
TEST(PathMarksTest, DriveCSuggestsItsImagesSizeAndMarksItOnlyWhenTaken) {
  struct Case {
    const char* diskc;
    std::uint64_t image_sectors;
    const char* suggestion;
    const char* marked_before;
    const char* marked_after;
    const char* written;
  } cases[] = {
      {"diskc: file=c.img, cyl=615, heads=6, spt=17\n", 1024ull * 16 * 63,
       "Use the Image's Size (504 MB)", " 30 MB", "504 MB", "cyl=1024, heads=16, spt=63"},
      // A geometry no row has: "Other" gets one of exactly the image's length.
      {"diskc: file=c.img, cyl=100, heads=16, spt=63\n", 1000ull * 16 * 63,
       "Use the Image's Size (Other: 1000 cylinders, 16 heads, 63 sectors)", "Other", "Other",
       "cyl=1000, heads=16, spt=63"},
      // A row's geometry in the file: the menu gains "Other" when the user takes it.
      {"diskc: file=c.img, cyl=615, heads=6, spt=17\n", 1000ull * 16 * 63,
       "Use the Image's Size (Other: 1000 cylinders, 16 heads, 63 sectors)", " 30 MB", "Other",
       "cyl=1000, heads=16, spt=63"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.diskc);
    EditorSession session;
    session.WriteHomeFile(one.diskc);
    MakeImage(session.Home() / "c.img", static_cast<off_t>(one.image_sectors * 512));
    session.Start();
    BTextControl& disk = Field("fHWRcfile");
    ASSERT_TRUE(WaitFor([&] { return ShownSuggestion(disk) == one.suggestion; }))
        << ShownSuggestion(disk);
    EXPECT_NE(ShownProblem(disk), "");
    ASSERT_TRUE(WaitIdle(TheWindow()));
    EXPECT_EQ(MarkedSize(), one.marked_before);  // nothing changes by itself
    ASSERT_TRUE(TakeSuggestion(disk));
    EXPECT_TRUE(Shows(disk, ""));
    EXPECT_TRUE(WaitFor([&] { return ShownSuggestion(disk).empty(); }));
    ASSERT_TRUE(WaitIdle(TheWindow()));
    EXPECT_EQ(MarkedSize(), one.marked_after);
    ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
    ASSERT_TRUE(session.WaitForExit());
    ASSERT_TRUE(session.Written());
    EXPECT_NE(session.Written()->find(one.written), std::string::npos) << *session.Written();
  }
}

// A file system that never answers for one path, as a hung mount does: the stat waits
// until the test lets it go.
class HungPath : public config::FileOps {
 public:
  int StatFollowing(int folder, const std::string& name, struct stat& info) override {
    if (name.find("/hung/") != std::string::npos) {
      std::unique_lock lock(mutex_);
      ++waiting_;
      released_.wait(lock, [this] { return free_; });
    }
    return config::FileOps::StatFollowing(folder, name, info);
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      free_ = true;
    }
    released_.notify_all();
  }
  int Waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool free_ = false;
  int waiting_ = 0;
};

TEST(PathMarksTest, AHungPathIsNotCheckedWithinTheBoundWhileTheWindowGoesOn) {
  auto hung = std::make_shared<HungPath>();
  UsePathCheckOps(hung);
  {
    EditorSession session;
    session.WriteHomeFile("romimage: file=hung/bios.bin, address=0xf0000\n");
    session.Start();
    ASSERT_TRUE(WaitFor([&] { return hung->Waiting() == 1; }));
    // The window answers while the check waits.
    ASSERT_TRUE(SetText(Field("fHWRmegs"), "64"));
    ASSERT_TRUE(SetText(Field("fROMvga"), "missing.bin"));
    EXPECT_TRUE(Shows(Field("fROMvga"), "no such file"));
    EXPECT_TRUE(Shows(Field("fROMbios"), PathChecks::kNotChecked));
    // Asked again while the first check still hangs: answered so without a second wait.
    ASSERT_TRUE(SetText(Field("fROMbios"), "bios.bin"));
    EXPECT_TRUE(Shows(Field("fROMbios"), "no such file"));
    ASSERT_TRUE(SetText(Field("fROMbios"), "hung/bios.bin"));
    EXPECT_TRUE(Shows(Field("fROMbios"), PathChecks::kNotChecked));
    EXPECT_EQ(hung->Waiting(), 1);
    ASSERT_TRUE(Click(*Find<BButton>(TheWindow(), "START")));
    ASSERT_TRUE(session.WaitForExit());
    ASSERT_TRUE(session.Written());
    EXPECT_NE(session.Written()->find("megs: 64"), std::string::npos);
  }
  hung->Release();
  UsePathCheckOps(nullptr);
}

}  // namespace
