#include "Interpreter.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Diagnostics.h"
#include "Settings.h"
#include "ShortCompare.h"
#include "Tables.h"

namespace config {

namespace {

using Text = std::string_view;

constexpr Text kWarning = ".vimborc: ";
constexpr Text kStatusAttribute = "status=";
constexpr Text kMalformed = " directive malformed.\n";

// The fields of one line. A field the line does not have reads as the empty text.
class Fields {
 public:
  explicit Fields(std::span<const Text> texts) : texts_(texts) {}
  std::size_t count() const { return texts_.size(); }
  Text operator[](std::size_t index) const { return index < texts_.size() ? texts_[index] : Text(); }

 private:
  std::span<const Text> texts_;
};

// The text after as many characters as `prefix` has, or the empty end of a shorter text.
Text skip(Text text, Text prefix) {
  const std::size_t skipped = std::min(prefix.size(), text.size());
  return {text.data() + skipped, text.size() - skipped};
}

// Where the results of one line go: its warnings, each opened by ".vimborc: " and the
// directive's name, and its stores, made through a batch.
struct Output {
  Diagnostics& warnings;
  StoreBatch& stores;
  Text warning_start;

  Diagnostics& Warn() { return warnings << warning_start; }
};

struct FloppyDrive {
  Setting& file;
  Setting& type;
  Setting& status;
};

// The floppy types' attribute prefixes and labels with their lengths, measured once.
struct FloppyForm {
  Text prefix;
  Text label;
};
const auto kFloppyForms = [] {
  std::array<FloppyForm, std::tuple_size_v<decltype(kFloppyTypes)>> forms;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    forms[i] = {kFloppyTypes[i].prefix, kFloppyTypes[i].label};
  }
  return forms;
}();
const Text kInserted = kStatusInserted;
const Text kEjected = kStatusEjected;

// The status attributes whole, "status=" and its word, so that each is one comparison.
struct StatusForm {
  std::string attribute;
  Text word;
};
const std::array<StatusForm, 2> kStatusForms = {{
    {std::string(kStatusAttribute).append(kEjected), kEjected},
    {std::string(kStatusAttribute).append(kInserted), kInserted},
}};

// The word of the status form `text` starts with (is, when `exact`), or nullptr.
const Text* status_word(Text text, bool exact) {
  for (const StatusForm& form : kStatusForms) {
    if (exact ? same_text(text, form.attribute) : has_prefix(text, form.attribute)) {
      return &form.word;
    }
  }
  return nullptr;
}

// One floppy attribute: a type with its path, a status, or a warning.
void parse_floppy_attribute(const FloppyDrive& drive, Text attribute, Output& out) {
  for (const FloppyForm& type : kFloppyForms) {
    if (has_prefix(attribute, type.prefix)) {
      out.stores.Store(drive.type, type.label);
      out.stores.Store(drive.file, skip(attribute, type.prefix));
      return;
    }
  }
  if (const Text* word = status_word(attribute, false)) {
    out.stores.Store(drive.status, *word);
    return;
  }
  out.Warn() << " attribute '" << attribute << "' not understood.\n";
}

struct Directive;
using Handler = void (*)(const Directive&, const Fields&, Output&);

struct Directive {
  Text name;
  Handler handle;
  Setting* value;  // the setting of a single-value directive
};

// Writes the directive's count message when the line has other than `expected` fields.
void check_count(const Fields& fields, std::size_t expected, Text message, Output& out) {
  if (fields.count() != expected) out.Warn() << message;
}

// Writes "<name> directive malformed." when field `index` lacks `prefix`; false then.
bool check_prefix(const Fields& fields, std::size_t index, Text prefix, Output& out) {
  if (has_prefix(fields[index], prefix)) return true;
  out.Warn() << kMalformed;
  return false;
}

// Checks field 1 onwards against `prefixes` and stops at the first one missing, so the
// message is written once at most.
void check_prefixes(const Fields& fields, std::span<const Text> prefixes, Output& out) {
  std::size_t index = 1;
  for (Text prefix : prefixes) {
    if (!check_prefix(fields, index++, prefix, out)) return;
  }
}

void parse_floppy(const FloppyDrive& drive, const Fields& fields, Output& out) {
  for (std::size_t index = 1; index < fields.count(); ++index) {
    parse_floppy_attribute(drive, fields[index], out);
  }
}

void parse_floppy_a(const Directive&, const Fields& fields, Output& out) {
  parse_floppy({FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS}, fields, out);
}

void parse_floppy_b(const Directive&, const Fields& fields, Output& out) {
  parse_floppy({FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS}, fields, out);
}

// The four disk values are stored whatever the checks found, each after its prefix length.
void parse_disk(const Directive&, const Fields& fields, Output& out) {
  static constexpr Text kPrefixes[] = {"file=", "cyl=", "heads=", "spt="};
  check_count(fields, 5, kMalformed, out);
  check_prefixes(fields, kPrefixes, out);
  out.stores.Store(HD_FILE, skip(fields[1], kPrefixes[0]));
  out.stores.Store(HD_CYL, skip(fields[2], kPrefixes[1]));
  out.stores.Store(HD_HEAD, skip(fields[3], kPrefixes[2]));
  out.stores.Store(HD_SPT, skip(fields[4], kPrefixes[3]));
}

void pass_over(const Directive&, const Fields&, Output&) {}

void parse_boot(const Directive&, const Fields& fields, Output& out) {
  if (boot_by_value(fields[1]) != nullptr) {
    out.stores.Store(BOOT_UNIT, fields[1]);
    return;
  }
  out.Warn() << " directive with unknown boot device '" << fields[1]
      << "'.\n"
      << "          use 'a', or 'c'.\n";
}

// The status must be exactly one of the two forms; the device is stored in any case.
void parse_cdrom(const Directive&, const Fields& fields, Output& out) {
  static constexpr Text kPrefixes[] = {"dev=", kStatusAttribute};
  check_count(fields, 3, kMalformed, out);
  check_prefixes(fields, kPrefixes, out);
  out.stores.Store(CDR_FILE, skip(fields[1], kPrefixes[0]));
  if (const Text* word = status_word(fields[2], true)) {
    out.stores.Store(CDR_STATUS, *word);
    return;
  }
  out.Warn() << kMalformed;
}

void parse_log(const Directive&, const Fields& fields, Output& out) {
  check_count(fields, 2, " directive has wrong # args.\n", out);
  out.stores.Store(LOG_FILE, fields[1]);
}

// The two prefix tests are independent, so both messages can appear.
void parse_rom(const Directive&, const Fields& fields, Output& out) {
  static constexpr Text kFile = "file=";
  static constexpr Text kAddress = "address=";
  check_count(fields, 3, " directive: wrong # args.\n", out);
  check_prefix(fields, 1, kFile, out);
  check_prefix(fields, 2, kAddress, out);
  out.stores.Store(BIOS_ROM_FILE, skip(fields[1], kFile));
  out.stores.Store(BIOS_ROM_ADDR, skip(fields[2], kAddress));
}

void parse_single(const Directive& directive, const Fields& fields, Output& out) {
  check_count(fields, 2, " directive: wrong # args.\n", out);
  out.stores.Store(*directive.value, fields[1]);
}

// The fourteen names are distinct, so the first exact match is the only one.
constexpr Directive kDirectives[] = {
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

constexpr std::size_t kSlots = 64;
constexpr unsigned char kNone = 0xff;

// Where a name goes in the table below: its length and its last letter are enough to set
// the fourteen names apart.
constexpr std::size_t slot_of(Text name) {
  return (name.size() * 7 + static_cast<unsigned char>(name.back())) % kSlots;
}

// The directives by slot: a name is found with one comparison, never by a walk through
// the table. Two names in one slot would stop the build here.
constexpr auto kBySlot = [] {
  std::array<unsigned char, kSlots> slots{};
  for (unsigned char& slot : slots) slot = kNone;
  for (unsigned char i = 0; i < std::size(kDirectives); ++i) {
    unsigned char& slot = slots[slot_of(kDirectives[i].name)];
    if (slot != kNone) throw "two directive names share a slot";
    slot = i;
  }
  return slots;
}();

// Each directive's warning start, made once, so that a warning is copied in fewer pieces.
const auto kWarningStarts = [] {
  std::array<std::string, std::size(kDirectives)> starts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    starts[i] = std::string(kWarning).append(kDirectives[i].name);
  }
  return starts;
}();

const Directive* find_directive(Text name) {
  if (name.empty()) return nullptr;
  const unsigned char i = kBySlot[slot_of(name)];
  return i != kNone && same_text(kDirectives[i].name, name) ? &kDirectives[i] : nullptr;
}

}  // namespace

void interpret(std::span<const Text> fields, Diagnostics& diagnostics, StoreBatch& stores) {
  if (fields.empty() || fields[0].starts_with('#')) return;
  if (const Directive* directive = find_directive(fields[0])) {
    Output out{diagnostics, stores, kWarningStarts[static_cast<std::size_t>(directive - kDirectives)]};
    directive->handle(*directive, Fields(fields), out);
  }
}

void parse_vorsc(int count, char** fields, std::ostream& err) {
  std::vector<Text> texts(fields, fields + std::max(count, 0));
  Diagnostics diagnostics(err);
  StoreBatch stores;
  interpret(texts, diagnostics, stores);
}

}  // namespace config
