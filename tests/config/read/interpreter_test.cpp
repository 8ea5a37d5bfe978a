/*
 * Feeds lines of a resource file to the directive interpreter and compares both the settings it
 * leaves and the exact warnings it writes. The tables hold cases grouped by directive, and one
 * parameterized test runs them all. For each case the lines pass in order through the splitter
 * into a settings store that outlives the call, and the store is then read back whole. Since the
 * cases share that store, it is emptied before the lines go in and again after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AllSettings.h"
#include "PrintLine.h"
#include "config/read/Interpreter.h"
#include "config/read/Reader.h"
#include "config/settings/Settings.h"

namespace {

using Store = std::map<std::string, std::string>;

// These labels are what the store holds for the file's attribute names 1_44, 1_2 and 720k.
const char* const k144 = "3.5\" 1.44 MB";
const char* const k12 = "5.25\" 1.2 MB";
const char* const k720 = "3.5\" 720 KB";

// Settings are compared as a whole, so one that is present but not listed fails the case. A
// setting with an empty value differs from an absent one: "log:" stores an empty LOG_FILE, while
// "boot:" stores nothing.
struct DirectiveCase {
  std::vector<std::string> lines;  // read one after the other
  Store settings;                  // every setting present afterwards
  std::string messages;            // everything written to standard error
};

// Feeds the lines through the splitter into the interpreter, starting from an empty store.
std::string interpret(const std::vector<std::string>& lines) {
  // Without this, a case would also see what the case before it had stored. The store is not
  // emptied at the end, because the caller still has to read it.
  config::reset_settings();
  std::ostringstream err;
  for (const std::string& line : lines) {
    // The parser takes a pointer to writable, zero-terminated text, hence the copy. The copy is
    // gone before the settings are compared, so a setting that merely pointed into it would not
    // survive.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    config::parse_line_unformatted(buffer.data(), err);
  }
  return err.str();
}

// GoogleTest finds this function by the argument's type and uses it to print a case by its first
// line, so `lines` must not be empty.
void PrintTo(const DirectiveCase& c, std::ostream* os) { print_line(c.lines.front(), *os); }

class InterpreterTest : public ::testing::TestWithParam<DirectiveCase> {
 protected:
  // Leaves nothing behind in the shared store for whichever test runs next.
  void TearDown() override { config::reset_settings(); }
};

// The two checks depend on their order: interpret() fills the store that present_settings() then
// reads.
TEST_P(InterpreterTest, StoresAndWarns) {
  const DirectiveCase& c = GetParam();
  EXPECT_EQ(interpret(c.lines), c.messages) << c.lines.front();
  EXPECT_EQ(present_settings(), c.settings) << c.lines.front();
}

// Attributes are handled one at a time: one that is not understood is reported and passed over,
// and those after it still count. When a type or status is repeated the last one wins, so
// "1_44=a.img, 720k=b.img" leaves the 720 KB type with b.img. Status is matched by its beginning,
// which makes "insertedX" count as "inserted", and letter case matters.
INSTANTIATE_TEST_SUITE_P(Floppy, InterpreterTest, ::testing::Values(
    DirectiveCase{{"floppya: 1_44=/dev/fd0, status=inserted"},
                  {{"FLOPPY_A_TYPE", k144}, {"FLOPPY_A_FILE", "/dev/fd0"},
                   {"FLOPPY_A_STATUS", "inserted"}}, ""},
    DirectiveCase{{"floppyb: 1_2=b.img, status=ejected"},
                  {{"FLOPPY_B_TYPE", k12}, {"FLOPPY_B_FILE", "b.img"},
                   {"FLOPPY_B_STATUS", "ejected"}}, ""},
    DirectiveCase{{"floppyb: 1_44=a.img, 720k=b.img"},
                  {{"FLOPPY_B_TYPE", k720}, {"FLOPPY_B_FILE", "b.img"}}, ""},
    DirectiveCase{{"floppya: 1_44="}, {{"FLOPPY_A_TYPE", k144}, {"FLOPPY_A_FILE", ""}}, ""},
    DirectiveCase{{"floppya: status=insertedX"}, {{"FLOPPY_A_STATUS", "inserted"}}, ""},
    DirectiveCase{{"floppya: status=ejected, status=inserted"},
                  {{"FLOPPY_A_STATUS", "inserted"}}, ""},
    DirectiveCase{{"floppya"}, {}, ""},
    DirectiveCase{{"floppya: 2_88=x, status=ejected"}, {{"FLOPPY_A_STATUS", "ejected"}},
                  ".vimborc: floppya attribute '2_88=x' not understood.\n"},
    DirectiveCase{{"floppya: 1_44=a.img, , status=inserted"},
                  {{"FLOPPY_A_TYPE", k144}, {"FLOPPY_A_FILE", "a.img"},
                   {"FLOPPY_A_STATUS", "inserted"}},
                  ".vimborc: floppya attribute '' not understood.\n"},
    DirectiveCase{{"floppyb: 1_44, Status=ejected"}, {},
                  ".vimborc: floppyb attribute '1_44' not understood.\n"
                  ".vimborc: floppyb attribute 'Status=ejected' not understood.\n"}));

// Values are cut out by position, dropping as many characters as the expected prefix has even when
// another stands there. "c=306" loses the four of "cyl=" and leaves "6"; "h=4" is shorter than
// "heads=" and leaves nothing. A wrong number of fields draws one warning and wrong prefixes draw
// one more between them, so "diskc: a" gets two.
INSTANTIATE_TEST_SUITE_P(Disk, InterpreterTest, ::testing::Values(
    DirectiveCase{{"diskc: file=\"c.img\", cyl=306, heads=4, spt=17"},
                  {{"HD_FILE", "c.img"}, {"HD_CYL", "306"}, {"HD_HEAD", "4"}, {"HD_SPT", "17"}},
                  ""},
    DirectiveCase{{"diskc: file=c.img, cyl=306, heads=4, spt=17, x"},
                  {{"HD_FILE", "c.img"}, {"HD_CYL", "306"}, {"HD_HEAD", "4"}, {"HD_SPT", "17"}},
                  ".vimborc: diskc directive malformed.\n"},
    DirectiveCase{{"diskc: path=c.img, cyl=306, heads=4, spt=17"},
                  {{"HD_FILE", "c.img"}, {"HD_CYL", "306"}, {"HD_HEAD", "4"}, {"HD_SPT", "17"}},
                  ".vimborc: diskc directive malformed.\n"},
    DirectiveCase{{"diskc: path=c.img, c=306, h=4, s=17"},
                  {{"HD_FILE", "c.img"}, {"HD_CYL", "6"}, {"HD_HEAD", ""}, {"HD_SPT", ""}},
                  ".vimborc: diskc directive malformed.\n"},
    DirectiveCase{{"diskc: a"},
                  {{"HD_FILE", ""}, {"HD_CYL", ""}, {"HD_HEAD", ""}, {"HD_SPT", ""}},
                  ".vimborc: diskc directive malformed.\n.vimborc: diskc directive malformed.\n"},
    DirectiveCase{{"diskd: file=d.img", "diskd"}, {}, ""}));

// Only the first device is looked at, and more of them draw no warning. An unknown device leaves
// the earlier choice in place, as "boot: c" followed by "boot: A" shows.
INSTANTIATE_TEST_SUITE_P(Boot, InterpreterTest, ::testing::Values(
    DirectiveCase{{"boot: c"}, {{"BOOT_UNIT", "c"}}, ""},
    DirectiveCase{{"boot: a, c"}, {{"BOOT_UNIT", "a"}}, ""},
    DirectiveCase{{"boot: c", "boot: A"}, {{"BOOT_UNIT", "c"}},
                  ".vimborc: boot directive with unknown boot device 'A'.\n"
                  "          use 'a', or 'c'.\n"},
    DirectiveCase{{"boot:"}, {},
                  ".vimborc: boot directive with unknown boot device ''.\n"
                  "          use 'a', or 'c'.\n"}));

// Four characters are dropped for "dev=" whatever they are, so "/dev/cd0" becomes "/cd0". Unlike
// the floppy drives, the status must match in full: "insertedX" is refused and CDR_STATUS stays
// absent. "x, y, z" is warned about three times: for the count, the device and the status.
INSTANTIATE_TEST_SUITE_P(Cdrom, InterpreterTest, ::testing::Values(
    DirectiveCase{{"cdromd: dev=/dev/cd0, status=inserted"},
                  {{"CDR_FILE", "/dev/cd0"}, {"CDR_STATUS", "inserted"}}, ""},
    DirectiveCase{{"cdromd: dev=/dev/cd0, status=ejected"},
                  {{"CDR_FILE", "/dev/cd0"}, {"CDR_STATUS", "ejected"}}, ""},
    DirectiveCase{{"cdromd: /dev/cd0, status=ejected"},
                  {{"CDR_FILE", "/cd0"}, {"CDR_STATUS", "ejected"}},
                  ".vimborc: cdromd directive malformed.\n"},
    DirectiveCase{{"cdromd: dev=/dev/cd0, status=insertedX"}, {{"CDR_FILE", "/dev/cd0"}},
                  ".vimborc: cdromd directive malformed.\n"},
    DirectiveCase{{"cdromd: x, y, z"}, {{"CDR_FILE", ""}},
                  ".vimborc: cdromd directive malformed.\n"
                  ".vimborc: cdromd directive malformed.\n"
                  ".vimborc: cdromd directive malformed.\n"}));

// Five characters go for "file=", which cuts "bios.bin" down to "bin". Here each attribute gets a
// warning of its own, so the lone "f" draws three: one for the count and two for the attributes.
INSTANTIATE_TEST_SUITE_P(Rom, InterpreterTest, ::testing::Values(
    DirectiveCase{{"romimage: file=bios.bin, address=0xf0000"},
                  {{"BIOS_ROM_FILE", "bios.bin"}, {"BIOS_ROM_ADDR", "0xf0000"}}, ""},
    DirectiveCase{{"romimage: bios.bin, address=1"},
                  {{"BIOS_ROM_FILE", "bin"}, {"BIOS_ROM_ADDR", "1"}},
                  ".vimborc: romimage directive malformed.\n"},
    DirectiveCase{{"romimage: f"}, {{"BIOS_ROM_FILE", ""}, {"BIOS_ROM_ADDR", ""}},
                  ".vimborc: romimage directive: wrong # args.\n"
                  ".vimborc: romimage directive malformed.\n"
                  ".vimborc: romimage directive malformed.\n"}));

// A wrong number of arguments is warned about, but the first one is stored all the same, or an
// empty value if there is none. The text is not checked, so "lots" passes as a memory size. A
// later line replaces an earlier one of the same name.
INSTANTIATE_TEST_SUITE_P(SingleValues, InterpreterTest, ::testing::Values(
    DirectiveCase{{"log: my.log"}, {{"LOG_FILE", "my.log"}}, ""},
    DirectiveCase{{"log:"}, {{"LOG_FILE", ""}}, ".vimborc: log directive has wrong # args.\n"},
    DirectiveCase{{"log: a, b"}, {{"LOG_FILE", "a"}},
                  ".vimborc: log directive has wrong # args.\n"},
    DirectiveCase{{"megs: lots"}, {{"MEGS_RAM", "lots"}}, ""},
    DirectiveCase{{"megs: 32", "ips: 1", "megs: 64"}, {{"MEGS_RAM", "64"}, {"DELAY_IPS", "1"}},
                  ""},
    DirectiveCase{{"megs: 32, 64"}, {{"MEGS_RAM", "32"}},
                  ".vimborc: megs directive: wrong # args.\n"},
    DirectiveCase{{"vgaromimage"}, {{"VGA_ROM", ""}},
                  ".vimborc: vgaromimage directive: wrong # args.\n"},
    DirectiveCase{{"vga_update_interval: 1, 2"}, {{"DELAY_VGA", "1"}},
                  ".vimborc: vga_update_interval directive: wrong # args.\n"},
    DirectiveCase{{"keyboard_serial_delay: 1, 2"}, {{"DELAY_KEY", "1"}},
                  ".vimborc: keyboard_serial_delay directive: wrong # args.\n"},
    DirectiveCase{{"floppy_command_delay: 1, 2"}, {{"DELAY_FLP", "1"}},
                  ".vimborc: floppy_command_delay directive: wrong # args.\n"},
    DirectiveCase{{"ips: 1, 2"}, {{"DELAY_IPS", "1"}}, ".vimborc: ips directive: wrong # args.\n"}));

// None of these draws a warning. Names must match in letter case, and "megs32" is not "megs".
// Quotes are dropped before the line is judged, so a quoted "#" still makes a comment and me"gs"
// still names megs.
INSTANTIATE_TEST_SUITE_P(Ignored, InterpreterTest, ::testing::Values(
    DirectiveCase{{"Megs: 32", "mouse: enabled=1", "newharddrivesupport: enabled=1"}, {}, ""},
    DirectiveCase{{"# megs: 32", "  #boot: x", ":::", "megs32"}, {}, ""},
    DirectiveCase{{"\"#\"megs: 32"}, {}, ""},
    DirectiveCase{{"me\"gs\": 32"}, {{"MEGS_RAM", "32"}}, ""}));

// parse_vorsc on its own: the caller's fields are stored as copies, so overwriting them
// afterwards changes nothing, and the warnings have reached the stream when it returns.
TEST_F(InterpreterTest, ParseVorscStoresCopiesAndWritesItsWarnings) {
  // This test calls parse_vorsc without interpret(), so it has to empty the store itself.
  config::reset_settings();
  // Arrays rather than literals, because the fields are passed as writable pointers and one is
  // overwritten below. The count of 3 includes the directive's name.
  char name[] = "cdromd";
  char device[] = "dev=/dev/cd0";
  char status[] = "status=insertedX";
  char* fields[] = {name, device, status};
  std::ostringstream err;
  config::parse_vorsc(3, fields, err);
  // A line without fields must add neither a setting nor a warning.
  config::parse_vorsc(0, fields, err);
  // Stopping one short of the end spares the terminating zero, so a store that had kept the
  // pointer would show a row of z's rather than run past the array.
  std::fill(std::begin(device), std::end(device) - 1, 'z');
  EXPECT_EQ(err.str(), ".vimborc: cdromd directive malformed.\n");
  EXPECT_EQ(present_settings(), (Store{{"CDR_FILE", "/dev/cd0"}}));
}

}  // namespace
