// The reader against the plain one (tests/support/PlainReader): on odd lines, every
// field of the splitter and every setting and message byte of the interpreter must agree,
// and so must whole files read through parse_vimborc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderDifference.h"
#include "ResourceSandbox.h"

namespace {

using namespace std::string_literals;

const std::vector<std::string> kOddLines = {
    "", " ", "\t\v\f\r", ":", ":::", ",", ",,,", "\"", "\"\"", "#", " # x: y", ":#",
    "megs", "megs:", "megs: ", "megs::", "megs:: 32", "::megs:32", "megs 32, 64",
    "megs:,,,32,,,", "megs: 32, 64", "megs: \"3 2\"", "megs: 3\"2", "Megs: 32", "meg: 1",
    "megss: 1", "ips: 1", "ipsx: 1", "log", "log:", "log: a, b", "log: \"a, b\"",
    "log: \"a :b\" c", "\"log\": x", "lo\"g: x", "lo g: x", "log\r: x\r", "log: x\0y"s,
    "\0log: x"s, "log: \xff\x80 \xa0", "boot", "boot:", "boot: a", "boot: A", "boot: a, c",
    "boot: ,c", "boot: \"a\"", "boot: a b", "diskd: x, y", "diskc", "diskc: file=c.img",
    "diskc: file=c, cyl=1, heads=2, spt=3", "diskc: file=c, cyl=1, heads=2, spt=3, x",
    "diskc: f, c, h, s", "diskc: fil, cy, head, sp", "diskc: , , , ,",
    "cdromd", "cdromd: dev=/dev/cd", "cdromd: /dev/cd0, status=ejected",
    "cdromd: dev=x, status=insertedX", "cdromd: dev=x, status=", "cdromd: dev=x, status=ejected, 1",
    "cdromd: de, st", "romimage", "romimage: file=b, address=1", "romimage: bios.bin, address=1",
    "romimage: b, a", "romimage: file=\"a, b\"", "floppya", "floppya:", "floppya: ,",
    "floppya: 1_44=", "floppya: 1_44", "floppya: 1_2=x", "floppya: 720k=x, 1_44=y",
    "floppya: status=ejected", "floppya: status=insertedX", "floppya: status=inserte",
    "floppya: 2_88=x, status=ejected", "floppya: 1_44=a.img, , status=inserted",
    "floppyb: 1_44, Status=ejected", "floppyb: \" 1_44=a b\"", "floppyc: 1_44=x",
    "vgaromimage: v", "vgaromimage", "vga_update_interval: 1, 2", "keyboard_serial_delay:",
    "floppy_command_delay: 7", "floppy_command_dela: 7", "keyboard_serial_delay: \"\"",
    "mouse: enabled=1", "i440fxsupport: enabled=1",
    // Long lines with separators, quotes and whitespace far into them.
    "log: " + std::string(59, 'a') + "\"" + std::string(70, ' ') + "\"b",
    "floppya: " + std::string(55, ' ') + "1_44=" + std::string(64, 'x') + "," +
        std::string(63, ',') + "status=ejected",
    "megs:" + std::string(200, ' ') + "1",
    "log: " + std::string(300, '"'),
    std::string(130, ':') + "log: x",
};

class DifferentialTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox_;
};

TEST_F(DifferentialTest, OddLinesAgree) {
  for (const std::string& line : kOddLines) {
    if (auto difference = line_difference(line)) ADD_FAILURE() << '"' << line << "\": " << *difference;
  }
}

// One special byte, or a pair of them, at every position of a 200-byte value, so each
// kind of byte meets every offset into the line.
TEST_F(DifferentialTest, SpecialBytesAtEveryPositionAgree) {
  for (char special : {' ', '\t', '"', ':', ',', '\0', '\r'}) {
    for (std::size_t at = 0; at < 200; ++at) {
      std::string line = "log: " + std::string(200, 'v');
      line[5 + at] = special;
      if (auto difference = line_difference(line)) {
        ADD_FAILURE() << "byte " << int{special} << " at " << at << ": " << *difference;
      }
      line[6 + at] = special;
      if (auto difference = line_difference(line)) {
        ADD_FAILURE() << "bytes " << int{special} << " at " << at << ": " << *difference;
      }
    }
  }
}

// The odd lines as one file, its blocks refilled across the lines, with a last line
// without a line feed; then the same with CR LF line ends.
TEST_F(DifferentialTest, WholeFilesAgree) {
  std::string file;
  for (int round = 0; round < 400; ++round) {
    for (const std::string& line : kOddLines) file += line + "\n";
  }
  file += "megs: last";
  if (auto difference = file_difference(file)) ADD_FAILURE() << *difference;
  std::string crlf;
  for (const std::string& line : kOddLines) crlf += line + "\r\n";
  if (auto difference = file_difference(crlf)) ADD_FAILURE() << *difference;
}

}  // namespace
