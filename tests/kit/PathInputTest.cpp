/*
 * These tests cover how a path gets into a text field: dropped from another program, or chosen as
 * a file. The tables feed the plain functions DroppedPath, ChooserFolder, ChooserFile,
 * NewFileName, NewFilePath and ChosenText directly, while the tests built on PathWindow send the
 * same kinds of input through a running window. There a path field must take the decoded text and
 * report it as typing would, and a field that holds no path must stay untouched. The file choice
 * tables that depend on real files work inside a temporary Folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <DroppedPath.h>
#include <FileChoice.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
namespace fs = std::filesystem;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

constexpr uint32 kTyped = 'typd';
constexpr uint32 kDropped = 'drop';
constexpr uint32 kNumber = 'numb';

// One dropped text and the path it must give. An empty optional means refusal, which differs from
// a path that is an empty string.
struct DropCase {
  const char* payload;
  std::optional<std::string> path;  // none: refused
};

// Only file URLs are percent-decoded: "%C3%A9%2c%22" becomes the two UTF-8 bytes of an accented e,
// a comma and a quote, while the plain path "/p/%20kept" keeps its percent sign. Of several lines
// the first that is neither empty nor a "#" comment counts. A control character leads to refusal,
// whether written raw, like the tab, or encoded, like %0A, %00 and %7F. So do a foreign host,
// another scheme and a broken escape such as "%zz" or "%2".
const DropCase kDrops[] = {
    {"file:///home/u/dos.img", "/home/u/dos.img"},
    {"file://localhost/home/u/My%20Disks/dos622.img", "/home/u/My Disks/dos622.img"},
    {"FILE://LocalHost/x.img", "/x.img"},
    {"file://myhost/x.img", "/x.img"},  // this machine's own name
    {"file:/x.img", "/x.img"},
    {"file:///p/caf%C3%A9%2c%22.img", "/p/caf\xC3\xA9,\".img"},
    {"file:///a.img\r\nfile:///b.img\r\n", "/a.img"},
    {"# dragged from a file manager\r\nfile:///a.img\r\n", "/a.img"},
    {"# dragged from a file manager\r\n/home/u/a.img\r\n", "/home/u/a.img"},
    {"#one\n#two\ndisk-c.img\n", "disk-c.img"},
    {"# only a comment\r\n", std::nullopt},
    {"#one\n\n#two\n", std::nullopt},
    {"file:///", "/"},
    {"/home/u/plain path.img", "/home/u/plain path.img"},
    {"/home/u/a.img\n/home/u/b.img\n", "/home/u/a.img"},
    {"/p/%20kept", "/p/%20kept"},
    {"disk-c.img", "disk-c.img"},
    {"file://otherhost/x.img", std::nullopt},
    {"file://myhost.example/x.img", std::nullopt},
    {"http://example.org/x.img", std::nullopt},
    {"trash:///x.img", std::nullopt},
    {"file:relative/x.img", std::nullopt},
    {"file://", std::nullopt},
    {"file:///a%0Ab.img", std::nullopt},
    {"file:///a%00b.img", std::nullopt},
    {"file:///a%0db.img", std::nullopt},
    {"file:///a%7Fb.img", std::nullopt},
    {"file:///a%zz.img", std::nullopt},
    {"file:///a%2", std::nullopt},
    {"/a\tb.img", std::nullopt},
    {"", std::nullopt},
    {"\r\n\n", std::nullopt},
};

TEST(DroppedPath, DecodesLocalFilesAndRefusesTheRest) {
  for (const DropCase& one : kDrops)
    EXPECT_EQ(kit::DroppedPath(one.payload, "myhost"), one.path) << one.payload;
}

// A window with a path field, a number field and a second path field that the test types
// into, to compare a drop with typing.
struct PathWindow {
  // The window must be set before Field runs, since Field adds each control to it, and all three
  // controls are in place before the window is shown.
  PathWindow() : window(new TestWindow()) {
    path = Field("fHWRcfile", "old.img", kDropped, true);
    twin = Field("fHWRffile", "old.img", kTyped, true);
    number = Field("fHWRmegs", "32", kNumber, false);
    window->Show();
  }
  // The name serves as the label too. Each field has its own message code, so Count can tell which
  // field sent what.
  BTextControl* Field(const char* name, const char* text, uint32 what, bool holds_path) {
    auto* field = new BTextControl(BRect(0, 0, 300, 20), name, name, text, new BMessage(what));
    field->SetHoldsPath(holds_path);
    window->AddChild(field);
    return field;
  }
  // Adds the comparison's result, true counting as 1, over the messages the window has seen.
  size_t Count(uint32 what) const {
    size_t count = 0;
    for (const kit_test::Seen& seen : window->messages.All()) count += seen.what == what;
    return count;
  }

  // The struct has no destructor and only borrows these pointers; the controls are children of the
  // window.
  TestWindow* window;
  BTextControl* path;
  BTextControl* twin;
  BTextControl* number;
};

TEST(Drop, ReplacesAPathFieldsTextAndTellsTheScreen) {
  TestApp app;
  PathWindow w;
  kd::AppRun run(app);
  // Zero-filled and read with one byte less than its size, so the name ends in a null even when it
  // is cut to fit.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::vector<DropCase> drops;
  // The substring search leaves out "myhost.example" along with "myhost"; the real host name is
  // added below in their place.
  for (const DropCase& one : kDrops)  // the table's "myhost" is not this machine
    if (std::string_view(one.payload).find("myhost") == std::string_view::npos)
      drops.push_back(one);
  const std::string own = std::string("file://") + host + "/x.img";
  // DropCase stores only the pointer, so the string behind it must outlive the loop over the
  // drops.
  drops.push_back({own.c_str(), "/x.img"});
  for (const DropCase& one : drops) {
    ASSERT_TRUE(kd::SetText(*w.path, "old.img"));
    // Read after the text is reset, so that the difference checked below belongs to the drop
    // alone: one change when accepted, none when refused.
    const uint64 changes = kd::ChangeCount();
    // Drop reports success for refused payloads as well; the refusal shows only in the unchanged
    // text and change count.
    ASSERT_TRUE(kd::Drop(*w.path, one.payload));
    ASSERT_TRUE(kd::WaitIdle(*w.window));
    EXPECT_EQ(w.path->Text(), one.path.value_or("old.img")) << one.payload;
    EXPECT_EQ(kd::ChangeCount(), changes + (one.path ? 1 : 0)) << one.payload;
    if (one.path) {
      EXPECT_EQ(kd::LastChanged(), w.path);
    }
  }
}

TEST(Drop, SendsWhatTypingSendsAndLeavesOtherFieldsAlone) {
  TestApp app;
  PathWindow w;
  kd::AppRun run(app);
  ASSERT_TRUE(kd::SetText(*w.twin, "/home/u/dos.img"));
  ASSERT_TRUE(kd::Drop(*w.path, "file:///home/u/dos.img"));
  ASSERT_TRUE(kd::Drop(*w.path, "http://example.org/x.img"));  // refused: sends nothing
  ASSERT_TRUE(kd::Drop(*w.number, "file:///home/u/dos.img"));
  ASSERT_TRUE(kd::Drop(*w.number, "64"));
  ASSERT_TRUE(kd::WaitIdle(*w.window));
  EXPECT_STREQ(w.path->Text(), "/home/u/dos.img");
  // Compares one typed text with one accepted and one refused drop. A message sent for the refused
  // drop would make the counts differ.
  EXPECT_EQ(w.Count(kDropped), w.Count(kTyped));
  EXPECT_STREQ(w.number->Text(), "32");
  EXPECT_EQ(w.Count(kNumber), 0u);
}

// A fresh folder that holds "imgs/" with a file in it, removed afterwards.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the unique name over the six X characters, so it needs a modifiable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "kit-paths-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directory(root_ / "imgs");
    // Opening for writing is enough to create the file, which stays empty.
    std::FILE* file = std::fopen((root_ / "imgs" / "dos.img").c_str(), "w");
    if (file != nullptr) std::fclose(file);
  }
  ~Folder() { fs::remove_all(root_); }
  // Joins without touching the disk, so it can name missing files as well, and a trailing slash as
  // in "imgs/" is kept.
  std::string operator/(const char* name) const { return (root_ / name).string(); }
  std::string Path() const { return root_.string(); }

 private:
  fs::path root_;
};

TEST(FileChoice, TheDialogStartsInTheValuesFolderOrHome) {
  // A relative value is resolved against this folder, not the process's own working directory.
  // When the value's folder is missing or is a file, the answer is home and not the nearest
  // existing parent.
  Folder wd;
  const std::string home = "/home/u";
  const struct {
    std::string value;
    std::string folder;
  } cases[] = {
      {"", home},
      {"dos.img", wd.Path()},
      {"imgs/dos.img", wd / "imgs"},
      {wd / "imgs/dos.img", wd / "imgs"},
      {wd / "imgs/", wd / "imgs"},
      {"missing/dos.img", home},
      {wd / "imgs/dos.img/x", home},  // that "folder" is a file
      {"/nonexistent-kit-test/x.img", home},
  };
  for (const auto& one : cases)
    EXPECT_EQ(kit::ChooserFolder(one.value, wd.Path(), home), one.folder) << one.value;
}

// The dialog opens with the field's file selected, when there is one.
TEST(FileChoice, TheFieldsFileIsSelected) {
  Folder wd;
  const struct {
    std::string value;
    std::string file;
  } cases[] = {
      {"", ""},
      {"imgs/dos.img", wd / "imgs/dos.img"},
      {wd / "imgs/dos.img", wd / "imgs/dos.img"},
      {"imgs", ""},  // a folder
      {"imgs/missing.img", ""},
  };
  for (const auto& one : cases)
    EXPECT_EQ(kit::ChooserFile(one.value, wd.Path()), one.file) << one.value;
}

// The dialog proposes the field's own name while no file has it; without a dialog the
// field's path counts, or the suggestion in the working directory.
TEST(FileChoice, ANewFileIsProposedUnderAFreeName) {
  // For the taken "imgs/dos.img" the two functions part: the proposed name falls back to "c.img",
  // but the path stays the field's own. A value ending in a slash has no file name, so it too gets
  // the suggested name while its path is kept.
  Folder wd;
  const struct {
    std::string value;
    std::string name;
    std::string path;
  } cases[] = {
      {"", "c.img", wd / "c.img"},
      {"new.img", "new.img", wd / "new.img"},
      {"imgs/dos.img", "c.img", wd / "imgs/dos.img"},  // taken
      {wd / "imgs/new.img", "new.img", wd / "imgs/new.img"},
      {wd / "imgs/", "c.img", wd / "imgs/"},
      {"missing/new.img", "new.img", wd / "missing/new.img"},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(kit::NewFileName(one.value, wd.Path(), "c.img"), one.name) << one.value;
    EXPECT_EQ(kit::NewFilePath(one.value, wd.Path(), "c.img"), one.path) << one.value;
  }
}

TEST(FileChoice, AFileInsideTheWorkingDirectoryStaysRelative) {
  // The text becomes relative only if the previous value was a non-empty relative path and the
  // file lies below the working directory. "/w/dd/a.img" is outside "/w/d" although the strings
  // share a prefix, so whole path components must match.
  const struct {
    const char* chosen;
    const char* previous;
    const char* working_dir;
    const char* text;
  } cases[] = {
      {"/w/d/a.img", "old.img", "/w/d", "a.img"},
      {"/w/d/sub/a.img", "./x.img", "/w/d", "sub/a.img"},
      {"/w/d/a.img", "old.img", "/w/d/", "a.img"},
      {"/a.img", "old.img", "/", "a.img"},
      {"/w/d/a.img", "/abs/old.img", "/w/d", "/w/d/a.img"},
      {"/w/d/a.img", "", "/w/d", "/w/d/a.img"},
      {"/w/other/a.img", "old.img", "/w/d", "/w/other/a.img"},
      {"/w/dd/a.img", "old.img", "/w/d", "/w/dd/a.img"},
  };
  for (const auto& one : cases)
    EXPECT_EQ(kit::ChosenText(one.chosen, one.previous, one.working_dir), one.text)
        << one.chosen << " after " << one.previous << " in " << one.working_dir;
}

TEST(FileChoice, AChosenFileSetsOnlyAPathField) {
  TestApp app;
  PathWindow w;
  kd::AppRun run(app);
  // Built on the process's current directory, since the path field is expected to shorten it to
  // "imgs/dos.img".
  const std::string inside = (fs::current_path() / "imgs" / "dos.img").string();
  ASSERT_TRUE(kd::ChooseFile(*w.path, inside));  // "old.img" was relative
  ASSERT_TRUE(kd::SetText(*w.twin, "/abs/old.img"));
  ASSERT_TRUE(kd::ChooseFile(*w.twin, inside));
  ASSERT_TRUE(kd::ChooseFile(*w.number, inside));
  ASSERT_TRUE(kd::WaitIdle(*w.window));
  EXPECT_STREQ(w.path->Text(), "imgs/dos.img");
  EXPECT_EQ(w.twin->Text(), inside);
  EXPECT_STREQ(w.number->Text(), "32");
  // The number field was chosen for last, yet the twin remains the last changed, so the ignored
  // choice reported no change.
  EXPECT_EQ(kd::LastChanged(), w.twin);
}

}  // namespace
