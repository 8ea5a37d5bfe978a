#include "Writer.h"

#include <algorithm>

#include "Splitter.h"
#include "Tables.h"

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
  ResourceText& operator<<(const char* text) {
    text_ += text;
    return *this;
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
  void Rule() { text_.append(30, '#') += '\n'; }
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
  out << "#BOOT UNIT\n";
  const BootUnit* boot = values.boot_label ? boot_by_label(*values.boot_label) : nullptr;
  if (boot != nullptr) out << "boot: " << boot->value << "\n";
  out << "\n";
  out.Rule();
  out << "#RAM TO EMULATE\nmegs: ";
  out.Value(values.megs) << "\n\n";
  out.Rule();
}

void write_floppy(ResourceText& out, const char* name, const FloppyControls& drive) {
  const FloppyType* type = floppy_type(drive);
  if (type == nullptr) return;
  out << name << ": " << type->keyword << "=";
  out.Value(drive.path) << ", status=" << status_word(drive.inserted) << "\n";
}

// A size that is no table row ("Other") keeps the geometry the file gave.
void write_disk(ResourceText& out, const ControlValues& values) {
  const DiskSize* size = disk_by_label(values.disk_size_label);
  out << "diskc: file=";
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
  out << "#DRIVES\n";
  write_floppy(out, "floppya", values.floppy_a);
  write_floppy(out, "floppyb", values.floppy_b);
  write_disk(out, values);
  out << "cdromd: dev=";
  out.Value(values.cdrom) << ", status=" << status_word(values.cdrom_inserted) << "\n\n";
}

// One "name: value" line.
void write_line(ResourceText& out, const char* name, const std::string& value) {
  out << name << ": ";
  out.Value(value) << "\n";
}

void write_system(ResourceText& out, const ControlValues& values) {
  write_line(out, "log", values.log);
  write_line(out, "keyboard_serial_delay", values.keyboard_serial_delay);
  write_line(out, "floppy_command_delay", values.floppy_command_delay);
  write_line(out, "vga_update_interval", values.vga_update_interval);
  write_line(out, "ips", values.ips);
  out << "romimage: file=";
  out.Value(values.rom_bios) << ", address=";
  out.Value(values.rom_address) << "\n";
  write_line(out, "vgaromimage", values.vga_rom);
}

// Neither quoting nor anything else lets a value hold these and read back the same.
bool can_carry(const std::string& value) { return value.find_first_of(",\"") == std::string::npos; }

}  // namespace

std::vector<const std::string*> uncarried_values(const ControlValues& values) {
  std::vector<const std::string*> written = {&values.megs};
  for (const FloppyControls* drive : {&values.floppy_a, &values.floppy_b}) {
    if (floppy_type(*drive) != nullptr) written.push_back(&drive->path);
  }
  written.insert(written.end(),
                 {&values.disk_file, &values.cdrom, &values.log, &values.keyboard_serial_delay,
                  &values.floppy_command_delay, &values.vga_update_interval, &values.ips,
                  &values.rom_bios, &values.rom_address, &values.vga_rom});
  std::erase_if(written, [](const std::string* value) { return can_carry(*value); });
  return written;
}

std::optional<std::string> save_problem(const ControlValues& values) {
  const FloppyControls* drive = untyped_drive(values);
  if (drive == nullptr) return std::nullopt;
  return drive == &values.floppy_a ? "Choose a type for drive A." : "Choose a type for drive B.";
}

const FloppyControls* untyped_drive(const ControlValues& values) {
  for (const FloppyControls* drive : {&values.floppy_a, &values.floppy_b})
    if (lacks_type(*drive)) return drive;
  return nullptr;
}

std::string format_resource_file(const ControlValues& values, const char* version) {
  ResourceText out;
  write_header(out, values, version);
  write_drives(out, values);
  write_system(out, values);
  out << "mouse: enabled=1\n"
      << "private_colormap: enabled=0\n"
      << "i440fxsupport: enabled=0\n"
      << "newharddrivesupport: enabled=1\n";
  return out.Take();
}

}  // namespace config
