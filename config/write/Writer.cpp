#include "config/write/Writer.h"

#include <algorithm>
#include <cassert>

#include "config/settings/Directives.h"
#include "config/settings/Settings.h"
#include "config/read/Splitter.h"
#include "config/settings/Tables.h"

namespace config {

namespace {

// A text that the reader would split or trim differently gets double quotes, so that
// reading the file back gives the same value.
bool needs_quotes(const std::string& value) {
  return std::any_of(value.begin(), value.end(), is_c_space);
}

// Builds the file line by line; each value goes in quoted when it holds whitespace.
class ResourceText {
 public:
  ResourceText& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  // A directive's line starts with its name and ": ".
  ResourceText& operator<<(Directive directive) {
    return *this << directive_name(directive) << ": ";
  }
  ResourceText& Value(const std::string& value) {
    if (!needs_quotes(value)) {
      text_ += value;
    } else {
      text_ += '"';
      text_ += value;
      text_ += '"';
    }
    return *this;
  }
  // The "diskc" path always stands in quotes, so it never gets a second pair.
  ResourceText& Quoted(const std::string& value) {
    text_ += '"';
    text_ += value;
    text_ += '"';
    return *this;
  }
  void Rule() { *this << kRuleLine << "\n"; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

const char* status_word(bool inserted) { return inserted ? kStatusInserted : kStatusEjected; }

// The drive's type when its path is long enough to be written (two bytes or more) and its
// marked label is a table label.
const FloppyType* floppy_type(const FloppyControls& drive) {
  if (drive.path.size() < 2 || !drive.type_label) return nullptr;
  return floppy_by_label(*drive.type_label);
}

// A path too short to count needs no type; a longer one needs a type from the table.
bool lacks_type(const FloppyControls& drive) {
  return drive.path.size() >= 2 && floppy_type(drive) == nullptr;
}

void write_header(ResourceText& out, const ControlValues& values, const char* version) {
  out.Rule();
  out << "#" << version << "\n\n";
  out.Rule();
  out.Rule();
  out << kBootComment << "\n";
  const BootUnit* boot = values.boot_label ? boot_by_label(*values.boot_label) : nullptr;
  if (boot != nullptr) out << Directive::kBoot << boot->value << "\n";
  out << "\n";
  out.Rule();
  out << kRamComment << "\n" << Directive::kMegs;
  out.Value(values.megs) << "\n\n";
  out.Rule();
}

void write_floppy(ResourceText& out, Directive drive_name, const FloppyControls& drive) {
  const FloppyType* type = floppy_type(drive);
  if (type == nullptr) return;
  out << drive_name << type->keyword << "=";
  out.Value(drive.path) << ", status=" << status_word(drive.inserted) << "\n";
}

// The size the page marked from the file, while it is still marked, keeps the geometry the
// file gave, whose figures may differ from its row's (512/8/63 and 256/16/63 make the same
// size, but a disk image has one layout). So does a size that is no table row ("Other").
// Only a size the user picked writes that row's figures.
const DiskSize* picked_size(const ControlValues& values) {
  if (values.disk_size_label == values.disk_size_start_label) return nullptr;
  return disk_by_label(values.disk_size_label);
}

void write_disk(ResourceText& out, const ControlValues& values) {
  const DiskSize* size = picked_size(values);
  out << Directive::kDiskC << "file=";
  out.Quoted(values.disk_file) << ", cyl=";
  if (size != nullptr) {
    out << size->cylinders << ", heads=" << size->heads << ", spt=" << size->sectors << "\n";
    return;
  }
  out.Value(values.file_cylinders) << ", heads=";
  out.Value(values.file_heads) << ", spt=";
  out.Value(values.file_sectors) << "\n";
}

void write_drives(ResourceText& out, const ControlValues& values) {
  out << kDrivesComment << "\n";
  write_floppy(out, Directive::kFloppyA, values.floppy_a);
  write_floppy(out, Directive::kFloppyB, values.floppy_b);
  write_disk(out, values);
  out << Directive::kCdromD << "dev=";
  out.Value(values.cdrom) << ", status=" << status_word(values.cdrom_inserted) << "\n\n";
}

// One "name: value" line.
void write_line(ResourceText& out, Directive directive, const std::string& value) {
  out << directive;
  out.Value(value) << "\n";
}

void write_system(ResourceText& out, const ControlValues& values) {
  write_line(out, Directive::kLog, values.log);
  write_line(out, Directive::kKeyboardSerialDelay, values.keyboard_serial_delay);
  write_line(out, Directive::kFloppyCommandDelay, values.floppy_command_delay);
  write_line(out, Directive::kVgaUpdateInterval, values.vga_update_interval);
  write_line(out, Directive::kIps, values.ips);
  out << Directive::kRomImage << "file=";
  out.Value(values.rom_bios) << ", address=";
  out.Value(values.rom_address) << "\n";
  write_line(out, Directive::kVgaRomImage, values.vga_rom);
}

// Neither quoting nor anything else lets a value hold these and read back the same.
bool can_carry(const std::string& value) { return value.find_first_of(",\"") == std::string::npos; }

}  // namespace

const std::array<TextFieldRow, 13> kTextFields = {{
    {TextField::kMegs, &MEGS_RAM, [](ControlValues& v) -> std::string& { return v.megs; }},
    {TextField::kFloppyAPath, &FLOPPY_A_FILE,
     [](ControlValues& v) -> std::string& { return v.floppy_a.path; }},
    {TextField::kFloppyBPath, &FLOPPY_B_FILE,
     [](ControlValues& v) -> std::string& { return v.floppy_b.path; }},
    {TextField::kDiskFile, &HD_FILE, [](ControlValues& v) -> std::string& { return v.disk_file; }},
    {TextField::kCdrom, &CDR_FILE, [](ControlValues& v) -> std::string& { return v.cdrom; }},
    {TextField::kLog, &LOG_FILE, [](ControlValues& v) -> std::string& { return v.log; }},
    {TextField::kKeyboardSerialDelay, &DELAY_KEY,
     [](ControlValues& v) -> std::string& { return v.keyboard_serial_delay; }},
    {TextField::kFloppyCommandDelay, &DELAY_FLP,
     [](ControlValues& v) -> std::string& { return v.floppy_command_delay; }},
    {TextField::kVgaUpdateInterval, &DELAY_VGA,
     [](ControlValues& v) -> std::string& { return v.vga_update_interval; }},
    {TextField::kIps, &DELAY_IPS, [](ControlValues& v) -> std::string& { return v.ips; }},
    {TextField::kRomBios, &BIOS_ROM_FILE,
     [](ControlValues& v) -> std::string& { return v.rom_bios; }},
    {TextField::kRomAddress, &BIOS_ROM_ADDR,
     [](ControlValues& v) -> std::string& { return v.rom_address; }},
    {TextField::kVgaRom, &VGA_ROM, [](ControlValues& v) -> std::string& { return v.vga_rom; }},
}};

const TextFieldRow& text_field_row(TextField field) {
  for (const TextFieldRow& row : kTextFields) {
    if (row.field == field) return row;
  }
  assert(false && "every text field has a row");
  return kTextFields.front();
}

std::string& text_of(ControlValues& values, TextField field) {
  return text_field_row(field).value(values);
}

// The row's accessor only finds the member; nothing is changed through it here.
const std::string& text_of(const ControlValues& values, TextField field) {
  return text_field_row(field).value(const_cast<ControlValues&>(values));
}

std::vector<TextField> uncarried_fields(const ControlValues& values) {
  std::vector<TextField> fields;
  for (const TextFieldRow& row : kTextFields) {
    const TextField field = row.field;
    if (field == TextField::kFloppyAPath && floppy_type(values.floppy_a) == nullptr) continue;
    if (field == TextField::kFloppyBPath && floppy_type(values.floppy_b) == nullptr) continue;
    if (!can_carry(text_of(values, field))) fields.push_back(field);
  }
  return fields;
}

std::optional<std::string> save_problem(const ControlValues& values) {
  const std::optional<TextField> drive = untyped_drive(values);
  if (!drive) return std::nullopt;
  return *drive == TextField::kFloppyAPath ? "Choose a type for drive A."
                                           : "Choose a type for drive B.";
}

std::optional<TextField> untyped_drive(const ControlValues& values) {
  if (lacks_type(values.floppy_a)) return TextField::kFloppyAPath;
  if (lacks_type(values.floppy_b)) return TextField::kFloppyBPath;
  return std::nullopt;
}

std::string format_resource_file(const ControlValues& values, const char* version,
                                 std::string_view kept) {
  ResourceText out;
  write_header(out, values, version);
  write_drives(out, values);
  write_system(out, values);
  out << Directive::kMouse << "enabled=1\n"
      << Directive::kPrivateColormap << "enabled=0\n"
      << Directive::kI440fxSupport << "enabled=0\n"
      << Directive::kNewHardDriveSupport << "enabled=1\n";
  std::string text = out.Take();
  if (!kept.empty()) {
    text += kept_section_opening();
    text += kept;
  }
  return text;
}

std::string kept_section_opening() {
  ResourceText out;
  out << "\n";
  out.Rule();
  out << kKeptHeader << "\n";
  return out.Take();
}

}  // namespace config
