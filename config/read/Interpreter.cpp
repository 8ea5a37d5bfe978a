// Interpreter.h: each directive's fields into the settings, and the warnings.
#include "config/read/Interpreter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "config/read/Diagnostics.h"
#include "config/settings/Directives.h"
#include "config/settings/Settings.h"
#include "config/read/Splitter.h"
#include "config/settings/Tables.h"

namespace config {

namespace {

using Text = std::string_view;

constexpr Text kStatusAttribute = "status=";
constexpr Text kMalformed = " directive malformed.\n";

// The text after as many characters as `prefix` has, or the empty end of a shorter text.
Text skip(Text text, Text prefix) { return text.substr(std::min(prefix.size(), text.size())); }

// Where one line's warnings go, each opened by ".vimborc: " and the directive's name.
struct Output {
  Diagnostics& warnings;
  Text name;

  Diagnostics& Warn() { return warnings << ".vimborc: " << name; }
};

struct FloppyDrive {
  Setting& file;
  Setting& type;
  Setting& status;
};

// The status word of "status=<word>": `text` equals that (starts with it, unless
// `exact`), or nullptr.
const char* status_word(Text text, bool exact) {
  if (!text.starts_with(kStatusAttribute)) return nullptr;
  const Text rest = text.substr(kStatusAttribute.size());
  for (const char* word : {kStatusEjected, kStatusInserted}) {
    if (exact ? rest == word : rest.starts_with(word)) return word;
  }
  return nullptr;
}

// One floppy attribute: a type with its path, a status, or a warning.
void parse_floppy_attribute(const FloppyDrive& drive, Text attribute, Output& out) {
  for (const FloppyType& type : kFloppyTypes) {
    if (attribute.starts_with(type.prefix)) {
      drive.type.Store(type.label);
      drive.file.Store(skip(attribute, type.prefix));
      return;
    }
  }
  if (const char* word = status_word(attribute, false)) {
    drive.status.Store(word);
    return;
  }
  out.Warn() << " attribute '" << attribute << "' not understood.\n";
}

// Each value of the line is an attribute of its own.
void parse_floppy(const FloppyDrive& drive, const Fields& fields, Output& out) {
  for (auto attribute = ++fields.begin(); attribute != fields.end(); ++attribute) {
    parse_floppy_attribute(drive, *attribute, out);
  }
}

// Writes the directive's count message when the line has other than `expected` fields.
void check_count(const Fields& fields, std::size_t expected, Text message, Output& out) {
  if (fields.count() != expected) out.Warn() << message;
}

// Writes "<name> directive malformed." when field `index` lacks `prefix`; false then.
bool check_prefix(const Fields& fields, std::size_t index, Text prefix, Output& out) {
  if (fields[index].starts_with(prefix)) return true;
  out.Warn() << kMalformed;
  return false;
}

// The four disk values are stored whatever the checks found, each after its prefix
// length. The prefixes are checked in order up to the first one missing, so that message
// is written once at most.
void parse_disk(const Fields& fields, Output& out) {
  static constexpr Text kPrefixes[] = {"file=", "cyl=", "heads=", "spt="};
  Setting* const settings[] = {&HD_FILE, &HD_CYL, &HD_HEAD, &HD_SPT};
  check_count(fields, 5, kMalformed, out);
  for (std::size_t i = 0; i < std::size(kPrefixes); ++i) {
    if (!check_prefix(fields, i + 1, kPrefixes[i], out)) break;
  }
  for (std::size_t i = 0; i < std::size(kPrefixes); ++i) {
    settings[i]->Store(skip(fields[i + 1], kPrefixes[i]));
  }
}

void parse_boot(const Fields& fields, Output& out) {
  if (boot_by_value(fields[1]) != nullptr) {
    BOOT_UNIT.Store(fields[1]);
    return;
  }
  out.Warn() << " directive with unknown boot device '" << fields[1] << "'.\n"
             << "          use 'a', or 'c'.\n";
}

// The status must be exactly one of the two forms; the device is stored in any case.
void parse_cdrom(const Fields& fields, Output& out) {
  static constexpr Text kDevice = "dev=";
  check_count(fields, 3, kMalformed, out);
  if (check_prefix(fields, 1, kDevice, out)) check_prefix(fields, 2, kStatusAttribute, out);
  CDR_FILE.Store(skip(fields[1], kDevice));
  if (const char* word = status_word(fields[2], true)) {
    CDR_STATUS.Store(word);
    return;
  }
  out.Warn() << kMalformed;
}

void parse_log(const Fields& fields, Output& out) {
  check_count(fields, 2, " directive has wrong # args.\n", out);
  LOG_FILE.Store(fields[1]);
}

// The two prefix tests are independent, so both messages can appear.
void parse_rom(const Fields& fields, Output& out) {
  static constexpr Text kFile = "file=";
  static constexpr Text kAddress = "address=";
  check_count(fields, 3, " directive: wrong # args.\n", out);
  check_prefix(fields, 1, kFile, out);
  check_prefix(fields, 2, kAddress, out);
  BIOS_ROM_FILE.Store(skip(fields[1], kFile));
  BIOS_ROM_ADDR.Store(skip(fields[2], kAddress));
}

void parse_single(Setting& setting, const Fields& fields, Output& out) {
  check_count(fields, 2, " directive: wrong # args.\n", out);
  setting.Store(fields[1]);
}

}  // namespace

void interpret(const Fields& fields, Diagnostics& diagnostics) {
  const Text name = fields[0];
  if (fields.empty() || name.starts_with('#')) return;
  const DirectiveName* directive = find_directive(name);
  if (directive == nullptr) return;
  Output out{diagnostics, directive->name};
  switch (directive->directive) {
    case Directive::kFloppyA:
      return parse_floppy({FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS}, fields, out);
    case Directive::kFloppyB:
      return parse_floppy({FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS}, fields, out);
    case Directive::kDiskC: return parse_disk(fields, out);
    case Directive::kBoot: return parse_boot(fields, out);
    case Directive::kCdromD: return parse_cdrom(fields, out);
    case Directive::kLog: return parse_log(fields, out);
    case Directive::kRomImage: return parse_rom(fields, out);
    case Directive::kVgaRomImage: return parse_single(VGA_ROM, fields, out);
    case Directive::kVgaUpdateInterval: return parse_single(DELAY_VGA, fields, out);
    case Directive::kKeyboardSerialDelay: return parse_single(DELAY_KEY, fields, out);
    case Directive::kMegs: return parse_single(MEGS_RAM, fields, out);
    case Directive::kFloppyCommandDelay: return parse_single(DELAY_FLP, fields, out);
    case Directive::kIps: return parse_single(DELAY_IPS, fields, out);
    // Passed over: the second drive, and the lines only the writer writes.
    case Directive::kDiskD:
    case Directive::kMouse:
    case Directive::kPrivateColormap:
    case Directive::kI440fxSupport:
    case Directive::kNewHardDriveSupport: return;
  }
}

// The fields are copied one after another, as the splitter leaves them.
void parse_vorsc(int count, char** fields, std::ostream& err) {
  std::string packed;
  for (int i = 0; i < count; ++i) packed.append(fields[i]).push_back('\0');
  Fields list;
  const char* field = packed.c_str();
  for (int i = 0; i < count; ++i) {
    list.Add(field);
    field += list[static_cast<std::size_t>(i)].size() + 1;
  }
  Diagnostics diagnostics(err);
  interpret(list, diagnostics);
}

}  // namespace config
