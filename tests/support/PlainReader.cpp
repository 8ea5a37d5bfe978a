// PlainReader.h: the reference reading.
#include "PlainReader.h"

#include "config/settings/Settings.h"

namespace plain {

namespace {

// The six characters that isspace accepts in the C locale, spelled out so that neither the locale
// nor the sign of char can change the answer.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Cleans one raw field through a work buffer: '"' toggles the quote state and is dropped;
// whitespace is dropped while the state is off.
std::string clean(std::string_view raw, bool& quoted) {
  std::string work;
  for (char c : raw) {
    if (c == '"') {
      // The state belongs to the caller and runs on into the next field, while commas cut the line
      // whatever the state. The line 'log: "a b, c d"' thus gives "log", "a b" and " c d": the
      // quote opened in the second field is still on at the third, so its leading space stays.
      quoted = !quoted;
    } else if (quoted || !is_space(c)) {
      work += c;
    }
  }
  return work;
}

}  // namespace

std::optional<Fields> split(std::string_view line) {
  // Without a zero byte find gives npos, and substr then keeps the whole line.
  line = line.substr(0, line.find('\0'));
  bool blank = true;
  // An empty line leaves blank true as well, so it counts as blank.
  for (char c : line) blank = blank && is_space(c);
  if (blank) return std::nullopt;
  Fields fields;
  bool quoted = false;
  // Leading colons are skipped, so "::log:x" is named "log". A line of colons alone is not blank:
  // it gives an empty field list, which interpret must accept.
  const std::size_t name = line.find_first_not_of(':');
  if (name == std::string_view::npos) return fields;
  const std::size_t colon = line.find(':', name);
  // Without a colon the count npos - name is huge, and substr stops at the end of the line.
  fields.push_back(clean(line.substr(name, colon - name), quoted));
  if (colon == std::string_view::npos) return fields;
  // Later colons are ordinary text: "log: a:b" gives "log" and "a:b".
  const std::string_view rest = line.substr(colon + 1);
  // A run of commas separates once and empty pieces vanish, so "x: a,,b," has two arguments. A
  // piece of spaces alone is still a field, with empty text: "megs: " gives "megs" and "".
  std::size_t start = rest.find_first_not_of(',');
  while (start != std::string_view::npos) {
    const std::size_t comma = rest.find(',', start);
    fields.push_back(clean(rest.substr(start, comma - start), quoted));
    if (comma == std::string_view::npos) break;
    start = rest.find_first_not_of(',', comma);
  }
  return fields;
}

namespace {

const std::string kWarning = ".vimborc: ";
const std::string kMalformed = " directive malformed.\n";

bool starts(const std::string& text, const std::string& prefix) {
  // compare clamps the count to the text's length, so a text shorter than the prefix is unequal
  // and nothing is read past its end.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The text after prefix.size() characters, or nothing of a shorter one.
std::string after(const std::string& text, const std::string& prefix) {
  // The size test keeps substr from throwing on a short text. The prefix itself is not checked:
  // for "file=", "foo=disk.img" gives "isk.img", so a wrongly named attribute still yields a value
  // after its warning.
  return text.size() < prefix.size() ? std::string() : text.substr(prefix.size());
}

void floppy(const std::string& name, Setting& file, Setting& type, Setting& status,
            const Fields& f, std::string& messages) {
  // The fields are taken one by one in any order and number, a later one overwriting an earlier
  // one. One that is not understood adds a warning and the loop goes on.
  for (std::size_t i = 1; i < f.size(); ++i) {
    const std::string& a = f[i];
    if (starts(a, "1_44=")) {
      type.Store("3.5\" 1.44 MB");
      file.Store(after(a, "1_44="));
    } else if (starts(a, "1_2=")) {
      type.Store("5.25\" 1.2 MB");
      file.Store(after(a, "1_2="));
    } else if (starts(a, "720k=")) {
      type.Store("3.5\" 720 KB");
      file.Store(after(a, "720k="));
    } else if (starts(a, "status=ejected")) {
      status.Store("ejected");
    } else if (starts(a, "status=inserted")) {
      status.Store("inserted");
    } else {
      messages += kWarning + name + " attribute '" + a + "' not understood.\n";
    }
  }
}

void single(const std::string& name, Setting& setting, const Fields& f,
            std::string& messages) {
  // The count is only warned about. The first argument is stored even when more follow, and with
  // none the setting becomes the empty text, which differs from absent.
  if (f.size() != 2) messages += kWarning + name + " directive: wrong # args.\n";
  setting.Store(f.size() > 1 ? f[1] : std::string());
}

}  // namespace

void interpret(const Fields& fields, std::string& messages) {
  // The test sees the cleaned name, so a comment may be indented. An unknown name falls through
  // the whole chain without a warning.
  if (fields.empty() || fields[0].empty() || fields[0][0] == '#') return;
  const std::string& name = fields[0];
  // A field the line lacks reads as the empty text.
  const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  if (name == "floppya") {
    floppy(name, FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS, fields, messages);
  } else if (name == "floppyb") {
    floppy(name, FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS, fields, messages);
  } else if (name == "diskc") {
    // The count and the prefixes are judged apart, and the values are stored regardless. "diskc:
    // file=c.img" warns twice, stores "c.img" as the file and empties the three geometry settings.
    if (fields.size() != 5) messages += kWarning + name + kMalformed;
    if (!starts(field(1), "file=") || !starts(field(2), "cyl=") ||
        !starts(field(3), "heads=") || !starts(field(4), "spt=")) {
      messages += kWarning + name + kMalformed;
    }
    HD_FILE.Store(after(field(1), "file="));
    HD_CYL.Store(after(field(2), "cyl="));
    HD_HEAD.Store(after(field(3), "heads="));
    HD_SPT.Store(after(field(4), "spt="));
  } else if (name == "diskd") {
  } else if (name == "boot") {
    // A refused device leaves BOOT_UNIT as an earlier line set it.
    if (field(1) == "a" || field(1) == "c") {
      BOOT_UNIT.Store(field(1));
    } else {
      messages += kWarning + name + " directive with unknown boot device '" + field(1) +
                  "'.\n          use 'a', or 'c'.\n";
    }
  } else if (name == "cdromd") {
    // Up to three identical warnings can come from one line: "cdromd: dev=x" fails the count, the
    // prefixes and the status below, yet still stores "x" and leaves CDR_STATUS alone.
    if (fields.size() != 3) messages += kWarning + name + kMalformed;
    if (!starts(field(1), "dev=") || !starts(field(2), "status=")) {
      messages += kWarning + name + kMalformed;
    }
    CDR_FILE.Store(after(field(1), "dev="));
    if (field(2) == "status=inserted") {
      CDR_STATUS.Store("inserted");
    } else if (field(2) == "status=ejected") {
      CDR_STATUS.Store("ejected");
    } else {
      messages += kWarning + name + kMalformed;
    }
  } else if (name == "log") {
    // The wording differs from the one in single, and messages are compared byte for byte, so log
    // cannot go through that helper.
    if (fields.size() != 2) messages += kWarning + name + " directive has wrong # args.\n";
    LOG_FILE.Store(field(1));
  } else if (name == "romimage") {
    if (fields.size() != 3) messages += kWarning + name + " directive: wrong # args.\n";
    if (!starts(field(1), "file=")) messages += kWarning + name + kMalformed;
    if (!starts(field(2), "address=")) messages += kWarning + name + kMalformed;
    BIOS_ROM_FILE.Store(after(field(1), "file="));
    BIOS_ROM_ADDR.Store(after(field(2), "address="));
  } else if (name == "vgaromimage") {
    single(name, VGA_ROM, fields, messages);
  } else if (name == "vga_update_interval") {
    single(name, DELAY_VGA, fields, messages);
  } else if (name == "keyboard_serial_delay") {
    single(name, DELAY_KEY, fields, messages);
  } else if (name == "megs") {
    single(name, MEGS_RAM, fields, messages);
  } else if (name == "floppy_command_delay") {
    single(name, DELAY_FLP, fields, messages);
  } else if (name == "ips") {
    single(name, DELAY_IPS, fields, messages);
  }
}

std::string read(std::string_view content) {
  std::string messages;
  // A byte-order mark before the first line is no part of it.
  std::size_t start = content.starts_with("\xef\xbb\xbf") ? 3 : 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    // The last line may lack its line feed.
    if (end == std::string_view::npos) end = content.size();
    const std::string_view line = content.substr(start, end - start);
    if (!line.empty() && line[0] != '\0') {
      // split starts with quotes off at every call, so an unclosed quote does not reach the next
      // line.
      if (std::optional<Fields> fields = split(line)) interpret(*fields, messages);
    }
    // After a last line without a feed this is one past the size, which ends the loop.
    start = end + 1;
  }
  return messages;
}

}  // namespace plain
