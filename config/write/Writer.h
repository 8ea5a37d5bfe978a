#pragma once
// The resource file the editor writes, formatted from the state of the editor's controls
// given as plain values, so it needs no window.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Setting;

namespace config {

// The text the header names, after a "#".
inline constexpr const char* kVersionText = "Tarnell Configurator 1.0";

// The writer's own comment lines, without their line feeds. kKeptHeader opens the section
// that holds the lines of the file read that the layout does not stand for.
inline constexpr std::string_view kRuleLine = "##############################";
inline constexpr std::string_view kBootComment = "#BOOT UNIT";
inline constexpr std::string_view kRamComment = "#RAM TO EMULATE";
inline constexpr std::string_view kDrivesComment = "#DRIVES";
inline constexpr std::string_view kKeptHeader = "#KEPT FROM THE FILE READ";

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
  // The label the page marked from the file when it was built. While it is still marked,
  // the file's own geometry is written back.
  std::string disk_size_start_label;
  std::string disk_file;
  // The geometry read from the file, written when the size is the one the page marked
  // from the file, or is not a table row.
  std::string file_cylinders, file_heads, file_sectors;
  std::string cdrom;
  bool cdrom_inserted = false;
  std::string log, keyboard_serial_delay, floppy_command_delay, vga_update_interval, ips;
  std::string rom_bios, rom_address, vga_rom;
};

// Why these values cannot be written as they stand, in words for the user (for example
// "Choose a type for drive A."), or nothing when they can.
std::optional<std::string> save_problem(const ControlValues& values);

// The text fields whose values the file holds, in the order of the file's lines.
enum class TextField {
  kMegs,
  kFloppyAPath,
  kFloppyBPath,
  kDiskFile,
  kCdrom,
  kLog,
  kKeyboardSerialDelay,
  kFloppyCommandDelay,
  kVgaUpdateInterval,
  kIps,
  kRomBios,
  kRomAddress,
  kVgaRom,
};

// Each text field with the setting its control starts from and the member of the control
// values that takes its text: the one list of them, which the writer, its save check and
// the panel all go by.
struct TextFieldRow {
  TextField field;
  Setting* start;
  std::string& (*value)(ControlValues& values);
};
extern const std::array<TextFieldRow, 13> kTextFields;  // in the order of the file's lines

// The row of `field`.
const TextFieldRow& text_field_row(TextField field);

// The value that `field` gives.
std::string& text_of(ControlValues& values, TextField field);
const std::string& text_of(const ControlValues& values, TextField field);

// The fields whose values the file would hold but reading it back cannot give unchanged:
// a comma splits a value and a double quote is dropped, inside quotes or not. In the order
// of the file's lines; a floppy path counts only when its line is written.
std::vector<TextField> uncarried_fields(const ControlValues& values);

// The path field of the drive that save_problem names (a path long enough to count, but
// no type), or none.
std::optional<TextField> untyped_drive(const ControlValues& values);

// The complete file; `version` goes into its header. `kept` holds the lines kept from the
// file read, each ending in "\n"; when there are any they follow the layout, after an empty
// line, a rule line and kKeptHeader.
std::string format_resource_file(const ControlValues& values, const char* version,
                                 std::string_view kept = {});
// What comes between the layout and the kept lines: an empty line, a rule line and
// kKeptHeader. A save that copies the kept lines from the file read (SaveContent.h) writes
// the layout, this, and then them.
std::string kept_section_opening();

}  // namespace config
