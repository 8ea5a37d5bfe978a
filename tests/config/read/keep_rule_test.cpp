/*
 * Checks which lines of a file read are carried over into the file saved, and which are dropped
 * because the writer makes them anew. The tables run sample lines through one parameterized test,
 * from blank lines to directives and comments of either kind. The last test formats a real file
 * and compares its directives with the table of names, so that the rule and the writer cannot
 * drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings/Directives.h"
#include "config/read/KeepRule.h"
#include "config/read/Splitter.h"
#include "config/write/Writer.h"

namespace {

struct KeepCase {
  // May hold zero bytes and a closing carriage return, both of which bear on the decision.
  std::string line;  // without its line feed
  bool kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class KeepRuleTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepRuleTest, DecidesTheLine) { EXPECT_EQ(config::keeps_line(GetParam().line), GetParam().kept); }

// The length counts: one more "#" makes it a comment of the user's, which is kept.
const std::string kRule(30, '#');

// Strings with a zero byte are built with their length, as a plain literal would end at that byte:
// "\0megs: 64" is 1 + 8 = 9 bytes.
INSTANTIATE_TEST_SUITE_P(Blank, KeepRuleTest, ::testing::Values(
    KeepCase{"", false},
    KeepCase{" \t\v\f\r", false},
    KeepCase{std::string("\0megs: 64", 9), false},  // its text ends before the directive
    KeepCase{std::string(" \0cpu: count=1", 14), false}));

// The name alone decides, once spaces and quotes are gone, so a line is dropped whatever its
// arguments say. Text after a zero byte changes nothing.
INSTANTIATE_TEST_SUITE_P(WrittenDirectives, KeepRuleTest, ::testing::Values(
    KeepCase{"boot: c", false},
    KeepCase{"megs: 64", false},
    KeepCase{"  megs :  64  ", false},
    KeepCase{"megs: 32, 64", false},  // draws a warning; the editor's line stands for it
    KeepCase{"floppya: 1_44=/dev/fd0, status=inserted", false},
    KeepCase{"floppyb: 720k=b.img", false},
    KeepCase{"diskc: file=c.img, cyl=615, heads=4, spt=17", false},
    KeepCase{"cdromd: dev=/dev/cdrom, status=inserted", false},
    KeepCase{"log: -", false},
    KeepCase{"keyboard_serial_delay: 250", false},
    KeepCase{"floppy_command_delay: 500", false},
    KeepCase{"vga_update_interval: 40000", false},
    KeepCase{"ips: 1000000", false},
    KeepCase{"romimage: file=bios.bin, address=0xf0000", false},
    KeepCase{"vgaromimage: vga.bin", false},
    KeepCase{"mouse: enabled=0", false},
    KeepCase{"private_colormap: enabled=1", false},
    KeepCase{"i440fxsupport: enabled=1", false},
    KeepCase{"newharddrivesupport: enabled=0", false},
    KeepCase{"megs: 64\r", false},
    KeepCase{"m\"eg\"s: 64", false},  // the splitter drops the quotes
    KeepCase{"megs", false},
    KeepCase{std::string("megs: 64\0junk", 13), false}));

// These are compared as whole lines, apart from one carriage return at the end.
INSTANTIATE_TEST_SUITE_P(LayoutComments, KeepRuleTest, ::testing::Values(
    KeepCase{kRule, false},
    KeepCase{kRule + "\r", false},
    KeepCase{"#Tarnell Configurator 1.0", false},
    KeepCase{"#BOOT UNIT", false},
    KeepCase{"#RAM TO EMULATE", false},
    KeepCase{"#DRIVES", false},
    KeepCase{"#DRIVES\r", false},
    KeepCase{"#KEPT FROM THE FILE READ", false}));

// Whatever is not recognized is kept, down to a layout comment that differs by a space, a letter's
// case or a version number. In the line with a zero byte the name in front, cpu, decides, not the
// megs behind it.
INSTANTIATE_TEST_SUITE_P(Kept, KeepRuleTest, ::testing::Values(
    KeepCase{"cpu: count=1, ips=50000000", true},
    KeepCase{"sb16: enabled=1", true},
    KeepCase{"diskd: file=d.img, cyl=615, heads=4, spt=17", true},  // read but passed over
    KeepCase{"Megs: 64", true},                                      // letter case counts
    KeepCase{"MEGS: 64", true},
    KeepCase{"megs2: 64", true},
    KeepCase{"#megs: 64", true},  // a directive commented out
    KeepCase{"# a comment of the user's", true},
    KeepCase{"  # indented", true},
    KeepCase{kRule + "#", true},
    KeepCase{kRule + "\r\r", true},  // only one carriage return is not looked at
    KeepCase{" " + kRule, true},
    KeepCase{"# BOOT UNIT", true},
    KeepCase{"#boot unit", true},
    KeepCase{"#Tarnell Configurator 2.0", true},
    KeepCase{"#KEPT FROM THE FILE READ ", true},
    KeepCase{":::", true},  // no field at all
    KeepCase{"ne2k: mac=b0:c4:20:00:00:00\r", true},
    KeepCase{std::string("cpu: count=1\0megs: 64", 21), true},
    KeepCase{"\xef\xbb\xbf# bytes of another encoding", true}));

// The writer's own output names exactly the directives the rule leaves to it, in order;
// a directive the writer gains must join the table, or its old lines would come back.
TEST(KeepRuleTableTest, TheWrittenDirectivesAreTheWritersLines) {
  config::ControlValues values;
  values.boot_label = "C: Hard Drive";
  values.floppy_a = {"a.img", "3.5\" 1.44 MB", true};
  values.floppy_b = {"b.img", "3.5\" 720 KB", false};
  const std::string file = config::format_resource_file(values, config::kVersionText);
  std::vector<std::string> names;
  std::size_t start = 0;
  // Takes the text in front of each line feed; anything after the last feed would not be looked
  // at.
  for (std::size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string text = file.substr(start, end - start);
    std::vector<char> line(text.begin(), text.end());
    // The splitter gets a writable copy with a terminating zero that the length passed leaves out,
    // while `text` stays whole for keeps_line().
    line.push_back('\0');
    config::Fields fields;
    // Blank lines yield no field, and must be passed over before fields[0] is touched.
    if (!config::split_line(line.data(), text.size(), fields) || fields.empty()) continue;
    // The rule has to drop every comment the writer makes, or each save would add another copy of
    // it.
    if (fields[0].front() == '#') {
      EXPECT_FALSE(config::keeps_line(text)) << text;
      continue;
    }
    // Stores a copy of the name, since `line` is gone at the end of this turn.
    names.emplace_back(fields[0]);
  }
  std::vector<std::string> written;
  for (const config::DirectiveName& row : config::kDirectiveNames) {
    // Rows without this flag are directives the table knows but the writer does not produce.
    if (row.written) written.emplace_back(row.name);
  }
  // Comparing the lists whole also catches a directive written twice or out of the table's order.
  EXPECT_EQ(names, written);
}

}  // namespace
