#include "Interpreter.h"

#include <ostream>
#include <span>

#include "Settings.h"
#include "Tables.h"

namespace config {

namespace {

constexpr const char* kWarning = ".vimborc: ";
constexpr const char* kStatusAttribute = "status=";
constexpr const char* kMalformed = " directive malformed.\n";

// The fields of one line. A field the line does not have reads as the empty text.
class Fields {
 public:
  Fields(int count, char** texts) : count_(count), texts_(texts) {}
  int count() const { return count_; }
  const char* operator[](int index) const { return index < count_ ? texts_[index] : ""; }

 private:
  int count_;
  char** texts_;
};

// Stops at the first difference, so a text shorter than the prefix is never read past.
bool starts_with(const char* text, const char* prefix) {
  while (*prefix != '\0') {
    if (*text++ != *prefix++) return false;
  }
  return true;
}

// The text after as many characters as `prefix` has, or the empty end of a shorter text.
const char* skip(const char* text, const char* prefix) {
  while (*prefix++ != '\0' && *text != '\0') ++text;
  return text;
}

// Whole-text equality, letter case included.
bool same_text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// True when `text` is "status=" followed by `word`, and anything after it when `exact` is off.
bool is_status(const char* text, const char* word, bool exact) {
  if (!starts_with(text, kStatusAttribute)) return false;
  const char* rest = skip(text, kStatusAttribute);
  return exact ? same_text(rest, word) : starts_with(rest, word);
}

struct FloppyDrive {
  Setting& file;
  Setting& type;
  Setting& status;
};

// One floppy attribute: a type with its path, a status, or a warning.
void parse_floppy_attribute(const char* name, const FloppyDrive& drive,
                            const char* attribute, std::ostream& err) {
  for (const FloppyType& type : kFloppyTypes) {
    if (starts_with(attribute, type.prefix)) {
      drive.type.Store(type.label);
      drive.file.Store(skip(attribute, type.prefix));
      return;
    }
  }
  for (const char* word : {kStatusEjected, kStatusInserted}) {
    if (is_status(attribute, word, false)) {
      drive.status.Store(word);
      return;
    }
  }
  err << kWarning << name << " attribute '" << attribute << "' not understood.\n";
}

struct Directive;
using Handler = void (*)(const Directive&, const Fields&, std::ostream&);

struct Directive {
  const char* name;
  Handler handle;
  Setting* value;  // the setting of a single-value directive
};

// Writes the directive's count message when the line has other than `expected` fields.
void check_count(const Directive& directive, const Fields& fields, int expected,
                 const char* message, std::ostream& err) {
  if (fields.count() != expected) err << kWarning << directive.name << message;
}

// Writes "<name> directive malformed." when field `index` lacks `prefix`; false then.
bool check_prefix(const Directive& directive, const Fields& fields, int index,
                  const char* prefix, std::ostream& err) {
  if (starts_with(fields[index], prefix)) return true;
  err << kWarning << directive.name << kMalformed;
  return false;
}

// Checks field 1 onwards against `prefixes` and stops at the first one missing, so the
// message is written once at most.
void check_prefixes(const Directive& directive, const Fields& fields,
                    std::span<const char* const> prefixes, std::ostream& err) {
  int index = 1;
  for (const char* prefix : prefixes) {
    if (!check_prefix(directive, fields, index++, prefix, err)) return;
  }
}

void parse_floppy(const char* name, const FloppyDrive& drive, const Fields& fields,
                  std::ostream& err) {
  for (int index = 1; index < fields.count(); ++index) {
    parse_floppy_attribute(name, drive, fields[index], err);
  }
}

void parse_floppy_a(const Directive& directive, const Fields& fields, std::ostream& err) {
  parse_floppy(directive.name, {FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS}, fields, err);
}

void parse_floppy_b(const Directive& directive, const Fields& fields, std::ostream& err) {
  parse_floppy(directive.name, {FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS}, fields, err);
}

// The four disk values are stored whatever the checks found, each after its prefix length.
void parse_disk(const Directive& directive, const Fields& fields, std::ostream& err) {
  static constexpr const char* kPrefixes[] = {"file=", "cyl=", "heads=", "spt="};
  check_count(directive, fields, 5, kMalformed, err);
  check_prefixes(directive, fields, kPrefixes, err);
  HD_FILE.Store(skip(fields[1], kPrefixes[0]));
  HD_CYL.Store(skip(fields[2], kPrefixes[1]));
  HD_HEAD.Store(skip(fields[3], kPrefixes[2]));
  HD_SPT.Store(skip(fields[4], kPrefixes[3]));
}

void pass_over(const Directive&, const Fields&, std::ostream&) {}

void parse_boot(const Directive& directive, const Fields& fields, std::ostream& err) {
  if (boot_by_value(fields[1]) != nullptr) {
    BOOT_UNIT.Store(fields[1]);
    return;
  }
  err << kWarning << directive.name << " directive with unknown boot device '" << fields[1]
      << "'.\n"
      << "          use 'a', or 'c'.\n";
}

// The status must be exactly one of the two forms; the device is stored in any case.
void parse_cdrom(const Directive& directive, const Fields& fields, std::ostream& err) {
  static constexpr const char* kPrefixes[] = {"dev=", kStatusAttribute};
  check_count(directive, fields, 3, kMalformed, err);
  check_prefixes(directive, fields, kPrefixes, err);
  CDR_FILE.Store(skip(fields[1], kPrefixes[0]));
  for (const char* word : {kStatusInserted, kStatusEjected}) {
    if (is_status(fields[2], word, true)) {
      CDR_STATUS.Store(word);
      return;
    }
  }
  err << kWarning << directive.name << kMalformed;
}

void parse_log(const Directive& directive, const Fields& fields, std::ostream& err) {
  check_count(directive, fields, 2, " directive has wrong # args.\n", err);
  LOG_FILE.Store(fields[1]);
}

// The two prefix tests are independent, so both messages can appear.
void parse_rom(const Directive& directive, const Fields& fields, std::ostream& err) {
  static constexpr const char* kFile = "file=";
  static constexpr const char* kAddress = "address=";
  check_count(directive, fields, 3, " directive: wrong # args.\n", err);
  check_prefix(directive, fields, 1, kFile, err);
  check_prefix(directive, fields, 2, kAddress, err);
  BIOS_ROM_FILE.Store(skip(fields[1], kFile));
  BIOS_ROM_ADDR.Store(skip(fields[2], kAddress));
}

void parse_single(const Directive& directive, const Fields& fields, std::ostream& err) {
  check_count(directive, fields, 2, " directive: wrong # args.\n", err);
  directive.value->Store(fields[1]);
}

// In the order the names are compared; the first exact match decides.
const Directive kDirectives[] = {
    {"floppya", parse_floppy_a, nullptr},
    {"floppyb", parse_floppy_b, nullptr},
    {"diskc", parse_disk, nullptr},
    {"diskd", pass_over, nullptr},
    {"boot", parse_boot, nullptr},
    {"cdromd", parse_cdrom, nullptr},
    {"log", parse_log, nullptr},
    {"romimage", parse_rom, nullptr},
    {"vgaromimage", parse_single, &VGA_ROM},
    {"vga_update_interval", parse_single, &DELAY_VGA},
    {"keyboard_serial_delay", parse_single, &DELAY_KEY},
    {"megs", parse_single, &MEGS_RAM},
    {"floppy_command_delay", parse_single, &DELAY_FLP},
    {"ips", parse_single, &DELAY_IPS},
};

}  // namespace

void parse_vorsc(int count, char** fields, std::ostream& err) {
  if (count < 1 || fields[0][0] == '#') return;
  for (const Directive& directive : kDirectives) {
    // Most names differ in their first letter; checking it inline spares the call.
    if (directive.name[0] == fields[0][0] && same_text(fields[0], directive.name)) {
      directive.handle(directive, Fields(count, fields), err);
      return;
    }
  }
}

}  // namespace config
