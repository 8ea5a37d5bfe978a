/*
 * Builds random text line by line from one seeded generator. File asks Line for each line, Line
 * hands directives to Fields, and Fields picks a per-directive method that joins prefixes,
 * separators and values from Value, Piece and Number. Every random choice goes through Below,
 * directly or by way of Chance and Pick, so each draw advances the shared random_ state. Adding,
 * removing or reordering a draw therefore changes what a given seed produces from there on.
 */
#include "DirectiveGenerator.h"

#include "config/settings/Tables.h"

namespace {

const char* const kSingleValueNames[] = {"log",  "vgaromimage", "vga_update_interval",
                                         "keyboard_serial_delay", "megs",
                                         "floppy_command_delay", "ips"};

}  // namespace

// Below(100) gives 0 to 99, so Chance(5) holds for 0 to 4, Chance(0) never and Chance(100) always.
bool DirectiveGenerator::Chance(int percent) { return Below(100) < percent; }

// The distribution includes both ends, hence count - 1; count must be at least 1.
int DirectiveGenerator::Below(int count) {
  return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

// The list must not be empty. Repeating an entry raises its weight: "file=", "file=", "path="
// gives "file=" two times in three.
std::string DirectiveGenerator::Pick(std::initializer_list<const char*> choices) {
  return choices.begin()[Below(static_cast<int>(choices.size()))];
}

// Up to thirty lines; the last one sometimes without its line feed.
std::string DirectiveGenerator::File() {
  std::string file;
  const int lines = Below(31);
  for (int i = 0; i < lines; ++i) {
    file += Line();
    if (i + 1 < lines || Chance(80)) file += Chance(20) ? "\r\n" : "\n";
  }
  return file;
}

// The second draw only sees the 95% left by the first, so about 90% of lines reach Fields.
std::string DirectiveGenerator::Line() {
  if (Chance(5)) return Pick({"", "  ", "\t \t"});
  if (Chance(5)) return Pick({"#", " # ", "#note: "}) + Value();
  return Pick({"", " ", "  "}) + Fields();
}

// A directive name, its colon and its values.
std::string DirectiveGenerator::Fields() {
  switch (Below(10)) {
    case 0: return Pick({"floppya", "floppyb"}) + Pick({": ", " : ", ":"}) + Floppy();
    case 1: return "diskc: " + Disk();
    case 2: return "cdromd: " + Cdrom();
    case 3: return "boot: " + Pick({"a", "c", "A", "", "x", "c, a"});
    case 4: return "romimage: " + Rom();
    case 5: return Pick({"mouse: enabled=1", "Megs: 3", "diskd: file=d.img", ":::"});
    // Values 6 to 9 land here, four lines in ten. Below(7) must match the length of
    // kSingleValueNames.
    default: {
      std::string line = kSingleValueNames[Below(7)] + Pick({": ", ":", " : "}) + Value();
      if (Chance(10)) line += Separator() + Value();
      return line;
    }
  }
}

std::string DirectiveGenerator::Floppy() {
  std::string attributes;
  const int count = 1 + Below(4);
  for (int i = 0; i < count; ++i) {
    if (i > 0) attributes += Separator();
    if (Chance(60)) {
      attributes += Pick({"1_44=", "1_2=", "720k=", "2_88=", ""}) + Value();
    } else {
      attributes += Pick({"status=inserted", "status=ejected", "status=insertedX", "status="});
    }
  }
  return attributes;
}

std::string DirectiveGenerator::Disk() {
  std::string fields = Pick({"file=", "file=", "path="}) + Value();
  std::string cylinders = Number(), heads = Number(), sectors = Number();
  if (Chance(40)) {
    // The table needs at least nine rows, as the index runs from 0 to 8.
    const config::DiskSize& row = config::kDiskSizes[Below(9)];
    cylinders = row.cylinders, heads = row.heads, sectors = row.sectors;
  }
  fields += Separator() + "cyl=" + cylinders + Separator() + "heads=" + heads;
  if (Chance(90)) fields += Separator() + Pick({"spt=", "spt=", "sp"}) + sectors;
  // Independent of the draw above, so the extra value can also follow a line that lacks its
  // sectors field.
  if (Chance(5)) fields += Separator() + Value();
  return fields;
}

std::string DirectiveGenerator::Cdrom() {
  return Pick({"dev=", "dev=", "/dev"}) + Value() + Separator() +
         Pick({"status=inserted", "status=ejected", "status=insertedX", "ejected"});
}

std::string DirectiveGenerator::Rom() {
  std::string fields = Pick({"file=", "file=", "bios."}) + Value();
  if (Chance(90)) fields += Separator() + Pick({"address=", "address=", "addr="}) + Value();
  return fields;
}

// One to three pieces, each possibly empty.
std::string DirectiveGenerator::Value() {
  std::string value;
  const int pieces = 1 + Below(3);
  for (int i = 0; i < pieces; ++i) value += Piece();
  return value;
}

// Plain text, a number, text in quotes (whose blanks stay), text with blanks outside
// quotes (which go), an opening quote that is never closed, or nothing.
std::string DirectiveGenerator::Piece() {
  switch (Below(6)) {
    case 0: return Pick({"a", "img", "/dev/fd0", "x.bin", "0xf0000", "#", "a:b", "\xe9"});
    case 1: return Number();
    case 2: return "\"" + Pick({"my disk", " a", "tab\there", "\r", ""}) + "\"";
    case 3: return Pick({"my log", " x ", "a\tb"});
    // An unclosed quote comes from about one piece in sixty; otherwise this case is empty too.
    case 4: return Chance(10) ? "\"open quote" : "";
    default: return "";
  }
}

std::string DirectiveGenerator::Number() {
  return Pick({"306", "615", "940", "1024", "4", "16", "17", "63", "612", "2", "0615", "",
               "abc", "-4", "99999999999", "\" 17\""});
}

std::string DirectiveGenerator::Separator() { return Pick({", ", ",", " , ", ",,"}); }
