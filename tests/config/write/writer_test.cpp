/*
 * Checks the resource file text that config::format_resource_file makes from a ControlValues in
 * three ways: whole against golden files, by searching it for single lines, and by reading it back
 * through the config reader. The helpers that judge or address the same values, save_problem,
 * uncarried_fields and text_of, are checked on their own. The builder functions at the top supply
 * the golden cases, and full_values is also the starting point that other tests alter. The
 * round-trip tests work on a real .vimborc in a temporary directory and share the reader's global
 * settings and kept lines, so they reset the settings before each read.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AllSettings.h"
#include "config/read/KeptLines.h"
#include "config/read/Reader.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "config/write/Writer.h"

namespace {

using config::ControlValues;
using config::FloppyControls;

// Every call to the writer here passes this same text, so two results can differ only through the
// values and the kept lines.
const char* const kVersion = "Tarnell Configurator 1.0";

// Many tests build on these values, so a change reaches beyond the golden file: one test searches
// for the disk file "c.img", another needs text values with no comma or double quote, and the
// round trip lists each setting.
ControlValues full_values() {
  ControlValues v;
  v.boot_label = "A: Floppy Drive";
  v.megs = "32";
  // The members are path, type label and inserted, in that order; the round trip expects true to
  // come back as "inserted" and false as "ejected".
  v.floppy_a = {"/dev/fd0", "3.5\" 1.44 MB", true};
  v.floppy_b = {"b.img", "3.5\" 720 KB", false};
  // The leading blank belongs to the label, which is how the two-digit sizes are spelled.
  v.disk_size_label = " 20 MB";
  v.disk_file = "c.img";
  v.cdrom = "/dev/cdrom";
  v.cdrom_inserted = true;
  v.log = "vimbo.log";
  v.keyboard_serial_delay = "20000";
  v.floppy_command_delay = "500";
  v.vga_update_interval = "300000";
  v.ips = "1000000";
  v.rom_bios = "/usr/share/vimbo/BIOS-latest";
  v.rom_address = "0xf0000";
  v.vga_rom = "/usr/share/vimbo/VGABIOS";
  return v;
}

// One-byte and empty floppy paths, empty text fields, an unticked CD-ROM box.
ControlValues short_path_values() {
  ControlValues v;
  v.boot_label = "C: Hard Drive";
  // A one-byte path is too short for the drive's line to be written, even with a valid type and
  // the inserted mark set.
  v.floppy_a = {"a", "3.5\" 1.44 MB", true};
  v.floppy_b = {"", std::nullopt, true};
  v.disk_size_label = " 20 MB";
  return v;
}

// Only drive B, and the size "Other" with no geometry from the file.
ControlValues drive_b_other_size_values() {
  ControlValues v;
  v.boot_label = "A: Floppy Drive";
  v.megs = "64";
  v.floppy_b = {"ab", "5.25\" 1.2 MB", true};
  v.disk_size_label = "Other";
  v.disk_file = "c.img";
  v.cdrom = "/dev/cdrom";
  v.log = "-";
  v.keyboard_serial_delay = "250";
  v.floppy_command_delay = "500";
  v.vga_update_interval = "40000";
  v.ips = "4000000";
  v.rom_bios = "bios.bin";
  v.rom_address = "0xe0000";
  v.vga_rom = "vga.bin";
  return v;
}

// No boot unit marked, the file's own geometry, and values that need quotes or must not
// get them.
ControlValues unmarked_boot_quoted_values() {
  ControlValues v;
  v.boot_label = "Unit";
  v.megs = "32 ";
  v.floppy_a = {"/my disks/a.img", "3.5\" 1.44 MB", true};
  v.disk_size_label = "Other";
  v.disk_file = "my disk.img";
  v.file_cylinders = "612";
  v.file_heads = "2";
  v.file_sectors = "17";
  // This comma and the double quote in the keyboard delay below cannot come back from a file, so
  // these values are compared as bytes only and kept out of the round trips.
  v.cdrom = "/dev/cd,0";
  v.cdrom_inserted = true;
  v.log = "my log.txt";
  v.keyboard_serial_delay = "x\"y";
  v.floppy_command_delay = "500";
  v.vga_update_interval = "4\t0";
  v.ips = "1";
  v.rom_bios = "/my roms/bios.bin";
  v.rom_address = "0xf0000";
  v.vga_rom = "a:b c";
  return v;
}

// Holds a function instead of the values themselves, so the strings are built when the test runs
// and not while the cases are being registered.
struct GoldenCase {
  const char* file;
  ControlValues (*values)();
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// GoldenCase; without it a case is printed as raw bytes, pointers included.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

class WriterGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(WriterGoldenTest, WritesTheExpectedBytes) {
  const std::string expected = read_file(std::string(GOLDEN_DIR) + "/" + GetParam().file);
  EXPECT_EQ(config::format_resource_file(GetParam().values(), kVersion), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, WriterGoldenTest, ::testing::Values(
    GoldenCase{"full.vimborc", full_values},
    GoldenCase{"short_paths.vimborc", short_path_values},
    GoldenCase{"drive_b_other_size.vimborc", drive_b_other_size_values},
    GoldenCase{"unmarked_boot_quoted.vimborc", unmarked_boot_quoted_values}));

// The kept lines follow the layout's last line after an empty line, a rule and a header;
// without them the file is the layout alone (the golden files above).
TEST(WriterTest, KeptLinesFollowTheLayout) {
  const std::string layout = read_file(std::string(GOLDEN_DIR) + "/full.vimborc");
  // The carriage return, the comment and the empty last line must all pass through exactly as
  // given, since the writer is expected to append this text untouched.
  const std::string kept = "cpu: count=1\r\n# mine\n\n";
  EXPECT_EQ(config::format_resource_file(full_values(), kVersion, kept),
            layout + "\n" + std::string(30, '#') + "\n#KEPT FROM THE FILE READ\n" + kept);
}

TEST(WriterTest, ADriveWithoutATypeIsLeftOut) {
  ControlValues v = full_values();
  v.floppy_a.type_label.reset();
  // Labels must match exactly: "kB" is not the "KB" of the real type, so drive B counts as having
  // no type, just as drive A does after the reset.
  v.floppy_b.type_label = "3.5\" 720 kB";
  const std::string file = config::format_resource_file(v, kVersion);
  EXPECT_EQ(file.find("floppya:"), std::string::npos);
  EXPECT_EQ(file.find("floppyb:"), std::string::npos);
  // The disk line must follow the heading directly, so a drive that is left out leaves no empty
  // line behind.
  EXPECT_NE(file.find("#DRIVES\ndiskc: "), std::string::npos);
}

// An empty problem means that the values may be saved.
struct ProblemCase {
  FloppyControls a;
  FloppyControls b;
  std::optional<std::string> problem;
};

TEST(WriterTest, SaveProblemAsksForTheTypeOfADriveWithAPath) {
  const std::string label = "3.5\" 1.44 MB";
  // Paths too short to be written need no type, so the first row passes. "Type" and "3.5\"" are
  // labels but not drive types, and when both drives lack one, drive A is reported first.
  const ProblemCase cases[] = {
      {{"", std::nullopt}, {"x", std::nullopt}, std::nullopt},
      {{"ab", label}, {"cd", label}, std::nullopt},
      {{"ab", std::nullopt}, {"", std::nullopt}, "Choose a type for drive A."},
      {{"ab", "Type"}, {"", std::nullopt}, "Choose a type for drive A."},
      {{"ab", std::nullopt}, {"cd", std::nullopt}, "Choose a type for drive A."},
      {{"ab", label}, {"cd", "3.5\""}, "Choose a type for drive B."},
  };
  for (const ProblemCase& c : cases) {
    ControlValues v;
    v.floppy_a = c.a;
    v.floppy_b = c.b;
    EXPECT_EQ(config::save_problem(v), c.problem) << c.a.path << " / " << c.b.path;
  }
}

// The size the page marked from the file keeps the file's figures while it stays marked;
// a size the user picked writes its row's.
TEST(WriterTest, AnUntouchedSizeKeepsTheFilesGeometry) {
  // The start label is the one marked from the file, and the marked label is the one in force when
  // saving. In the first row 512 x 8 x 63 and 256 x 16 x 63 both give 258048 sectors, so the label
  // alone cannot tell the layouts apart; because it did not change, the file's 512, 8 and 63 stay.
  // Going from "Other" to "126 MB" is a choice, so 256, 16 and 63 are written.
  const struct {
    const char* start;
    const char* marked;
    const char* line;
  } cases[] = {
      {"126 MB", "126 MB", "cyl=512, heads=8, spt=63\n"},  // same size, another layout
      {"Other", "Other", "cyl=512, heads=8, spt=63\n"},
      {"126 MB", " 10 MB", "cyl=306, heads=4, spt=17\n"},
      {"Other", "126 MB", "cyl=256, heads=16, spt=63\n"},
  };
  for (const auto& c : cases) {
    ControlValues v = full_values();
    v.disk_size_start_label = c.start;
    v.disk_size_label = c.marked;
    v.file_cylinders = "512";
    v.file_heads = "8";
    v.file_sectors = "63";
    const std::string file = config::format_resource_file(v, kVersion);
    EXPECT_NE(file.find(std::string("diskc: file=\"c.img\", ") + c.line), std::string::npos)
        << c.start << " -> " << c.marked << "\n" << file;
  }
}

// Values holding a comma or a double quote cannot come back from the file; a floppy path
// too short to be written does not count.
TEST(WriterTest, UncarriedValuesAreTheWrittenOnesWithACommaOrAQuote) {
  using config::TextField;
  ControlValues v = full_values();
  EXPECT_TRUE(config::uncarried_fields(v).empty());
  v.log = "a,b";
  v.megs = "3\"2";
  v.floppy_b.path = "x,y";
  v.vga_rom = "rom,";
  // The fields are expected in a fixed order and not in the order of the assignments above: the
  // log was changed first but is listed third.
  EXPECT_EQ(config::uncarried_fields(v),
            (std::vector<TextField>{TextField::kMegs, TextField::kFloppyBPath, TextField::kLog,
                                    TextField::kVgaRom}));

  ControlValues unwritten = full_values();
  unwritten.floppy_a.path = ",";                // one byte: the line is left out
  unwritten.floppy_b.type_label = std::nullopt;  // no type: the line is left out
  unwritten.floppy_b.path = "a,b";
  unwritten.rom_address = "with space";         // whitespace is quoted and comes back
  EXPECT_TRUE(config::uncarried_fields(unwritten).empty());
}

// Each field names its own value, and every value the file holds has a field.
TEST(WriterTest, EachTextFieldNamesItsOwnValue) {
  ControlValues v;
  for (const config::TextFieldRow& row : config::kTextFields) {
    std::string& text = config::text_of(v, row.field);
    // Each value is filled with "x" once visited, so a second field that leads to the same string
    // finds it no longer empty.
    EXPECT_EQ(text, "") << "two fields share a value";
    text = "x";
  }
  const ControlValues& shown = v;
  // A value that no row of kTextFields reaches is still empty here and fails. The list is written
  // by hand, so a new text value has to be added to it.
  for (const std::string* value :
       {&shown.megs, &shown.floppy_a.path, &shown.floppy_b.path, &shown.disk_file, &shown.cdrom,
        &shown.log, &shown.keyboard_serial_delay, &shown.floppy_command_delay,
        &shown.vga_update_interval, &shown.ips, &shown.rom_bios, &shown.rom_address,
        &shown.vga_rom}) {
    EXPECT_EQ(*value, "x");
  }
}

// Writes the values, reads the file back through the reader, and gives the settings.
class RoundTripTest : public ::testing::Test {
 protected:
  // The reader is to find .vimborc by its relative name, so both the working directory and HOME
  // point to the temporary directory, where only this test's file lies.
  void SetUp() override {
    env_.Chdir(work_.path());
    env_.Set("HOME", work_.path());
  }
  // The settings are global and would otherwise carry over into the next test.
  void TearDown() override { config::reset_settings(); }

  std::map<std::string, std::string> WriteAndRead(const ControlValues& values) {
    write_file(".vimborc", config::format_resource_file(values, kVersion));
    // Clears the settings between writing and reading, so that whatever is present afterwards came
    // from the file.
    config::reset_settings();
    std::ostringstream err;
    // ASSERT_EQ would not compile here, because it needs a function that returns void.
    EXPECT_EQ(config::parse_vimborc(err), config::ReadResult::kRead);
    // The whole output is compared, so a complaint from the reader about any written line fails
    // the test too.
    EXPECT_EQ(err.str(), "# using rc file '.vimborc'.\n");
    return present_settings();
  }

  // Members are destroyed in reverse order, so env_ goes while the directory it points to still
  // exists; keep work_ first.
  TempDir work_;
  ScopedEnvironment env_;
};

TEST_F(RoundTripTest, ReadingTheWrittenFileGivesTheValuesBack) {
  // The maps are compared whole, so an unexpected extra setting fails as well. The geometry 615, 4
  // and 17 comes from the size label " 20 MB", as full_values gives no figures from a file.
  const std::map<std::string, std::string> expected = {
      {"BOOT_UNIT", "a"},
      {"MEGS_RAM", "32"},
      {"FLOPPY_A_FILE", "/dev/fd0"},
      {"FLOPPY_A_TYPE", "3.5\" 1.44 MB"},
      {"FLOPPY_A_STATUS", "inserted"},
      {"FLOPPY_B_FILE", "b.img"},
      {"FLOPPY_B_TYPE", "3.5\" 720 KB"},
      {"FLOPPY_B_STATUS", "ejected"},
      {"HD_FILE", "c.img"},
      {"HD_CYL", "615"},
      {"HD_HEAD", "4"},
      {"HD_SPT", "17"},
      {"CDR_FILE", "/dev/cdrom"},
      {"CDR_STATUS", "inserted"},
      {"LOG_FILE", "vimbo.log"},
      {"DELAY_KEY", "20000"},
      {"DELAY_FLP", "500"},
      {"DELAY_VGA", "300000"},
      {"DELAY_IPS", "1000000"},
      {"BIOS_ROM_FILE", "/usr/share/vimbo/BIOS-latest"},
      {"BIOS_ROM_ADDR", "0xf0000"},
      {"VGA_ROM", "/usr/share/vimbo/VGABIOS"},
  };
  EXPECT_EQ(WriteAndRead(full_values()), expected);
}

// Saving, reading back and saving again writes the same bytes: the kept lines come back
// once, under one header, never with a copy of the layout.
TEST_F(RoundTripTest, KeptLinesComeBackOnceAndUnchanged) {
  // The megs line is one the layout writes itself, so it is not kept, while its commented-out twin
  // is. Empty lines are dropped, and the last line, which ends without a line feed, gains one
  // after its carriage return.
  write_file(".vimborc", "# mine\nmegs: 32\r\ncpu: count=2\n\n#megs: 64\nsb16: x\r");
  config::reset_settings();
  std::ostringstream err;
  ASSERT_EQ(config::parse_vimborc(err), config::ReadResult::kRead);
  std::string kept;
  ASSERT_EQ(config::kept_lines.AppendTo(kept), std::nullopt);
  EXPECT_EQ(kept, "# mine\ncpu: count=2\n#megs: 64\nsb16: x\r\n");

  const std::string first = config::format_resource_file(full_values(), kVersion, kept);
  write_file(".vimborc", first);
  config::reset_settings();
  ASSERT_EQ(config::parse_vimborc(err), config::ReadResult::kRead);
  std::string kept_again;
  ASSERT_EQ(config::kept_lines.AppendTo(kept_again), std::nullopt);
  // Kept lines left over from the first read, or layout lines mistaken for kept ones, would make
  // this text longer than the first.
  EXPECT_EQ(kept_again, kept);
  EXPECT_EQ(config::format_resource_file(full_values(), kVersion, kept_again), first);
}

// The values cover blank, tab, carriage return, vertical tab and form feed, at the start, in the
// middle or at the end, and one value that is nothing but whitespace.
TEST_F(RoundTripTest, ValuesWithWhitespaceComeBackUnchanged) {
  ControlValues v;
  v.boot_label = "C: Hard Drive";
  v.megs = " 32";
  v.floppy_a = {"my a.img", "5.25\" 1.2 MB", false};
  v.floppy_b = {"\tb b", "3.5\" 720 KB", true};
  // "Other" takes the cylinders, heads and sectors given below, although no start label is set.
  v.disk_size_label = "Other";
  v.disk_file = "my disk.img";
  v.file_cylinders = "612";
  v.file_heads = "2 ";
  v.file_sectors = "17";
  v.cdrom = "cd rom";
  v.log = "my log.txt";
  v.keyboard_serial_delay = "1 0";
  v.floppy_command_delay = "\r";
  v.vga_update_interval = "4\v0";
  v.ips = "1\f0";
  v.rom_bios = "/my roms/bios.bin";
  v.rom_address = "0x f0000";
  v.vga_rom = "vga rom";
  // The CD-ROM is expected as "ejected" because its inserted mark is never set above.
  const std::map<std::string, std::string> expected = {
      {"BOOT_UNIT", "c"},
      {"MEGS_RAM", " 32"},
      {"FLOPPY_A_FILE", "my a.img"},
      {"FLOPPY_A_TYPE", "5.25\" 1.2 MB"},
      {"FLOPPY_A_STATUS", "ejected"},
      {"FLOPPY_B_FILE", "\tb b"},
      {"FLOPPY_B_TYPE", "3.5\" 720 KB"},
      {"FLOPPY_B_STATUS", "inserted"},
      {"HD_FILE", "my disk.img"},
      {"HD_CYL", "612"},
      {"HD_HEAD", "2 "},
      {"HD_SPT", "17"},
      {"CDR_FILE", "cd rom"},
      {"CDR_STATUS", "ejected"},
      {"LOG_FILE", "my log.txt"},
      {"DELAY_KEY", "1 0"},
      {"DELAY_FLP", "\r"},
      {"DELAY_VGA", "4\v0"},
      {"DELAY_IPS", "1\f0"},
      {"BIOS_ROM_FILE", "/my roms/bios.bin"},
      {"BIOS_ROM_ADDR", "0x f0000"},
      {"VGA_ROM", "vga rom"},
  };
  EXPECT_EQ(WriteAndRead(v), expected);
}

}  // namespace
