// What "OK" writes for the state the user left the controls in.
#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <MenuField.h>
#include <TextControl.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <Jobs.h>

#include "EditorSession.h"
#include "Fixtures.h"
#include "HWRView.h"
#include "ROMView.h"
#include "SYSView.h"

namespace {

using namespace kit::driver;

// One row is one run of the editor. `act` takes no arguments and reaches the controls through the
// global page pointers, so it may run only once the session has started and the pages exist.
struct SaveCase {
  const char* name;
  const char* file;
  std::function<void()> act;  // what the user does before "OK"
  // Line breaks in the written file, blank lines and headings included, so a line gained or lost
  // shows even where no fragment looks for it.
  int lines;
  // A line break at either end of a fragment pins where the line begins or ends: "\nmegs: 64\n"
  // does not match a line "megs: 640".
  std::vector<std::string> present;  // parts of the file, line breaks included
  std::vector<std::string> absent;
};

// A save with both floppy drives has 30 lines. Each floppy path that is too short drops its line,
// which gives 29 and 28; the one-line input files set no floppy path and no boot unit, so they
// give 27.
const SaveCase kSaveCases[] = {
    {"both floppy paths empty", kFullFile,
     [] {
       // With both floppy lines gone, the disk line must follow the heading directly, with no
       // blank line in their place.
       SetText(*hView->floppyAText, "");
       SetText(*hView->floppyBText, "");
     },
     28, {"#DRIVES\ndiskc: "}, {"floppya", "floppyb"}},
    {"a one-byte path counts as none", kFullFile, [] { SetText(*hView->floppyAText, "a"); }, 29,
     {"#DRIVES\nfloppyb: "}, {"floppya"}},
    {"a two-byte path is written", kFullFile, [] { SetText(*hView->floppyBText, "ab"); }, 30,
     {"\nfloppyb: 720k=ab, status=ejected\n"}, {}},
    {"the boxes give the status", kFullFile,
     [] {
       // Toggle flips a box: the file starts with A inserted and B ejected, so both statuses must
       // come out reversed.
       Toggle(*hView->floppyABox);
       Toggle(*hView->floppyBBox);
     },
     30,
     {"floppya: 1_44=/dev/fd0, status=ejected\n", "floppyb: 720k=b.img, status=inserted\n"},
     {}},
    {"the CD-ROM status follows its box", kFullFile, [] { Toggle(*hView->cdromBox); }, 30,
     {"\ncdromd: dev=/dev/cdrom, status=ejected\n\n"}, {}},
    {"menu choices become keywords and geometry", kFullFile,
     [] {
       Choose(*hView->floppyATypeField, "5.25\" 1.2 MB");
       Choose(*hView->floppyBTypeField, "3.5\" 1.44 MB");
       Choose(*hView->diskCSizeField, " 20 MB");
       Choose(*hView->bootUnitField, "A: Floppy Drive");
     },
     30,
     {"\nboot: a\n", "floppya: 1_2=/dev/fd0,", "floppyb: 1_44=b.img,",
      "diskc: file=\"c.img\", cyl=615, heads=4, spt=17\n"},
     {}},
    {"no boot unit leaves the boot line out", "megs: 32\n", [] {}, 27, {"#BOOT UNIT\n\n####"},
     {"boot:"}},
    {"Other keeps the file's geometry", "diskc: file=c.img, cyl=100, heads=2, spt=3\n", [] {}, 27,
     {"diskc: file=\"c.img\", cyl=100, heads=2, spt=3\n"}, {}},
    {"a size chosen instead of Other", "diskc: file=c.img, cyl=100, heads=2, spt=3\n",
     [] { Choose(*hView->diskCSizeField, " 62 MB"); }, 27,
     {"diskc: file=\"c.img\", cyl=940, heads=8, spt=17\n"}, {}},
    // 512/8/63 is the size of the row 256/16/63, but a disk image has one layout.
    {"an untouched size keeps the file's geometry", "diskc: file=c.img, cyl=512, heads=8, spt=63\n",
     [] {}, 27, {"diskc: file=\"c.img\", cyl=512, heads=8, spt=63\n"}, {}},
    {"a size picked away and back counts as untouched",
     "diskc: file=c.img, cyl=512, heads=8, spt=63\n",
     [] {
       Choose(*hView->diskCSizeField, " 10 MB");
       // 512 x 8 x 63 and 256 x 16 x 63 are both 258048 sectors, so the page opens with "126 MB"
       // marked. Coming back to that label must restore the file's 512/8/63, not write the row's
       // 256/16/63.
       Choose(*hView->diskCSizeField, "126 MB");
     },
     27, {"diskc: file=\"c.img\", cyl=512, heads=8, spt=63\n"}, {}},
    {"a picked size writes its row", "diskc: file=c.img, cyl=512, heads=8, spt=63\n",
     [] { Choose(*hView->diskCSizeField, " 10 MB"); }, 27,
     {"diskc: file=\"c.img\", cyl=306, heads=4, spt=17\n"}, {}},
    {"empty disk and CD-ROM paths", kFullFile,
     [] {
       // Unlike an empty floppy path, an empty disk or CD-ROM path keeps its line, so the count
       // stays at 30.
       SetText(*hView->diskCText, "");
       SetText(*hView->cdromText, "");
     },
     30, {"diskc: file=\"\", cyl=615,", "cdromd: dev=, status=inserted\n"}, {}},
    {"blanks are kept inside quotes", kFullFile,
     [] {
       // The floppy and log values gain quotes because of the blank; the disk's file name is
       // quoted with or without one.
       SetText(*hView->floppyAText, "my disk.img");
       SetText(*hView->diskCText, "c d.img");
       SetText(*yView->logText, "my log.txt");
     },
     30,
     {"floppya: 1_44=\"my disk.img\", status=inserted\n", "diskc: file=\"c d.img\", cyl=",
      "\nlog: \"my log.txt\"\n"},
     {}},
    {"typed values reach their own lines", kFullFile,
     [] {
       SetText(*hView->megsText, "64");
       // Type adds to what the field holds, so "emu.log" becomes "emu.log-L", while SetText
       // replaces the whole value.
       Type(*yView->logText, "-L");
       // Each field gets a letter of its own, so a value that lands on another field's line fails
       // the comparison.
       SetText(*yView->ipsText, "I");
       SetText(*yView->vgaText, "V");
       SetText(*yView->keyText, "K");
       SetText(*yView->floppyDelayText, "F");
       SetText(*rView->vgaRomText, "G");
       SetText(*rView->biosRomText, "B");
       SetText(*rView->biosAddrText, "A");
     },
     30,
     {"\nmegs: 64\n",
      "\nlog: emu.log-L\nkeyboard_serial_delay: K\nfloppy_command_delay: F\n"
      "vga_update_interval: V\nips: I\nromimage: file=B, address=A\nvgaromimage: G\n"},
     {}},
};

int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase; failures then show the row's name instead of the struct's bytes.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, WritesWhatTheControlsHold) {
  const SaveCase& c = GetParam();
  EditorSession session;
  // The input must be in place before Start, because the pages fill their controls from the
  // settings while they are being built.
  session.WriteHomeFile(c.file);
  session.Start();
  c.act();
  ASSERT_TRUE(Click(*Find<BButton>(*be_app->WindowAt(0), "START")));
  // The output is looked at only after the editor has ended, when the save is over.
  ASSERT_TRUE(session.WaitForExit());

  const std::optional<std::string> written = session.Written();
  ASSERT_TRUE(written);
  EXPECT_EQ(CountLines(*written), c.lines) << *written;
  EXPECT_EQ(written->back(), '\n');
  for (const std::string& part : c.present) {
    EXPECT_NE(written->find(part), std::string::npos) << part << "\nin\n" << *written;
  }
  for (const std::string& part : c.absent) {
    EXPECT_EQ(written->find(part), std::string::npos) << part << "\nin\n" << *written;
  }
}

INSTANTIATE_TEST_SUITE_P(States, SaveTest, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so "a
                           // one-byte path counts as none" becomes a_one_byte_path_counts_as_none.
                           // Names must also be unique, so two rows may not differ in punctuation
                           // alone.
                           std::string name;
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (const char* p = info.param.name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// A file read from the working directory is written back whole to the output path, which
// it replaces, and the file that was read stays as it was.
TEST(SaveFlowTest, UnchangedControlsWriteTheFileBack) {
  EditorSession session;
  session.WriteWorkFile(kFullFile);
  // Old content at the output path shows that a save replaces the file rather than adding to it.
  WriteFile(session.Output(), "old content\n");
  session.Start();
  ASSERT_TRUE(PressKey(*be_app->WindowAt(0), kit::input::Key::Enter));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Written(), kFullFileWritten);
  EXPECT_EQ(ReadFile(session.Work() / ".vimborc"), kFullFile);
  EXPECT_EQ(session.Errors(), "# using rc file '.vimborc'.\n");
}

// The realisation reports the last keystroke in a field and a click on "OK" in one turn of
// the application thread, without waiting between them: the value saved is the one typed.
TEST(SaveFlowTest, AValueTypedJustBeforeOkIsSaved) {
  EditorSession session;
  session.WriteHomeFile(kFullFile);
  session.Start();
  auto* ok = Find<BButton>(*be_app->WindowAt(0), "START");
  ASSERT_NE(ok, nullptr);
  kit::Jobs::Post(*be_app, [ok] {
    kit::input::Edit(*hView->megsText, "64");
    kit::input::Press(*ok);
  });
  ASSERT_TRUE(session.WaitForExit());
  const std::optional<std::string> written = session.Written();
  ASSERT_TRUE(written);
  EXPECT_NE(written->find("\nmegs: 64\n"), std::string::npos) << *written;
}

}  // namespace
