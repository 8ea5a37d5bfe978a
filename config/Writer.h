#pragma once
// The resource file the editor writes, formatted from the state of the editor's controls
// given as plain values, so it needs no window.
#include <optional>
#include <string>
#include <vector>

namespace config {

struct FloppyControls {
  std::string path;                       // text of the path field
  std::optional<std::string> type_label;  // marked label of the type menu, if any
  bool inserted = false;                  // the box is ticked
};

struct ControlValues {
  std::optional<std::string> boot_label;  // marked label of the boot unit menu, if any
  std::string megs;
  FloppyControls floppy_a;
  FloppyControls floppy_b;
  std::string disk_size_label;  // marked label of the size menu (a table label or "Other")
  std::string disk_file;
  // The geometry read from the file, written when the size label is not a table row.
  std::string file_cylinders, file_heads, file_sectors;
  std::string cdrom;
  bool cdrom_inserted = false;
  std::string log, keyboard_serial_delay, floppy_command_delay, vga_update_interval, ips;
  std::string rom_bios, rom_address, vga_rom;
};

// Why these values cannot be written as they stand, in words for the user (for example
// "Choose a type for drive A."), or nothing when they can.
std::optional<std::string> save_problem(const ControlValues& values);

// The drive that save_problem names (a path long enough to count, but no type), or none.
const FloppyControls* untyped_drive(const ControlValues& values);

// The values the file would hold that reading it back cannot give unchanged: a comma
// splits a value and a double quote is dropped, inside quotes or not. They point into
// `values`, in the order of the file's lines.
std::vector<const std::string*> uncarried_values(const ControlValues& values);

// The complete file; `version` goes into its header.
std::string format_resource_file(const ControlValues& values, const char* version);

}  // namespace config
