/*
 * Checks that saving what the controls show and reading it back changes nothing.
 * controls_from_settings turns the global settings into control values, and round_trip_fault
 * drives the whole cycle: read, collect controls and kept lines, format, write, read again,
 * compare, format once more. Controls are compared as named texts, so a fault can be reported in
 * words. Every reading replaces the settings and the kept lines, so whatever is needed from one
 * must be copied out before the next.
 */
#include "RoundTrip.h"

#include <utility>
#include <vector>

#include "config/read/KeepRule.h"
#include "config/read/KeptLines.h"
#include "ResourceSandbox.h"
#include "config/settings/Settings.h"
#include "config/settings/Tables.h"
#include "VisibleText.h"

namespace {

using config::ControlValues;
using config::FloppyControls;

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

std::optional<std::string> floppy_label(const Setting& type) {
  // A type that is not in the floppy table marks no row, so the setting's text is not carried into
  // the controls.
  if (config::floppy_by_label(type.Text()) == nullptr) return std::nullopt;
  return type.Text();
}

FloppyControls floppy_from(const Setting& file, const Setting& type, const Setting& status) {
  // Any other text, the empty one included, counts as not inserted.
  const bool inserted = std::string_view(status.Text()) == config::kStatusInserted;
  return {file.Text(), floppy_label(type), inserted};
}

// The size menu marks the row with the geometry's product, else "Other"; left as marked,
// either keeps the file's own geometry.
void disk_from_settings(ControlValues& values) {
  // Null when no row of the size table has this product; the label then falls back to "Other".
  const config::DiskSize* size = config::disk_by_product(
      config::geometry_product(HD_CYL.Text(), HD_HEAD.Text(), HD_SPT.Text()));
  values.disk_file = HD_FILE.Text();
  values.disk_size_label = size != nullptr ? size->label : config::kOtherDiskLabel;
  // Equal start and current labels stand for a menu the user has not touched.
  values.disk_size_start_label = values.disk_size_label;
  values.file_cylinders = HD_CYL.Text();
  values.file_heads = HD_HEAD.Text();
  values.file_sectors = HD_SPT.Text();
}

std::string show(const std::optional<std::string>& label) {
  return label ? visible_text(*label) : std::string("nothing marked");
}

std::string show(const std::string& text) { return visible_text(text); }

// A string literal passed to show would land in this overload, since a pointer converts to bool
// before it converts to a string; pass a std::string.
std::string show(bool ticked) { return ticked ? "ticked" : "unticked"; }

using Shown = std::vector<std::pair<const char*, std::string>>;

void show_floppy(Shown& shown, const char* drive, const FloppyControls& floppy) {
  shown.emplace_back(drive, "path " + show(floppy.path) + ", type " +
                                show(floppy.type_label) + ", " + show(floppy.inserted));
}

// Every control by name, with its value in words, in the order of the pages.
Shown shown_controls(const ControlValues& v) {
  // The number and order of entries do not depend on the values, which is what lets
  // first_difference compare two lists by index. A control added to ControlValues is compared only
  // once it is listed here.
  Shown shown = {{"boot unit", show(v.boot_label)}, {"megs", show(v.megs)}};
  show_floppy(shown, "drive A", v.floppy_a);
  show_floppy(shown, "drive B", v.floppy_b);
  shown.insert(shown.end(),
               {{"disk size", show(v.disk_size_label)},
                {"disk file", show(v.disk_file)},
                {"disk geometry", show(v.file_cylinders) + "/" + show(v.file_heads) + "/" +
                                      show(v.file_sectors)},
                {"cdrom", show(v.cdrom) + ", " + show(v.cdrom_inserted)},
                {"log", show(v.log)},
                {"keyboard serial delay", show(v.keyboard_serial_delay)},
                {"floppy command delay", show(v.floppy_command_delay)},
                {"vga update interval", show(v.vga_update_interval)},
                {"ips", show(v.ips)},
                {"rom bios", show(v.rom_bios)},
                {"rom address", show(v.rom_address)},
                {"vga rom", show(v.vga_rom)}});
  return shown;
}

}  // namespace

ControlValues controls_from_settings() {
  ControlValues values;
  // An unknown or missing boot value leaves boot_label as ControlValues starts it.
  if (const config::BootUnit* boot = config::boot_by_value(BOOT_UNIT.Text())) {
    values.boot_label = boot->label;
  }
  values.megs = MEGS_RAM.Text();
  values.floppy_a = floppy_from(FLOPPY_A_FILE, FLOPPY_A_TYPE, FLOPPY_A_STATUS);
  values.floppy_b = floppy_from(FLOPPY_B_FILE, FLOPPY_B_TYPE, FLOPPY_B_STATUS);
  disk_from_settings(values);
  values.cdrom = CDR_FILE.Text();
  values.cdrom_inserted = std::string_view(CDR_STATUS.Text()) == config::kStatusInserted;
  values.log = LOG_FILE.Text();
  values.keyboard_serial_delay = DELAY_KEY.Text();
  values.floppy_command_delay = DELAY_FLP.Text();
  values.vga_update_interval = DELAY_VGA.Text();
  values.ips = DELAY_IPS.Text();
  values.rom_bios = BIOS_ROM_FILE.Text();
  values.rom_address = BIOS_ROM_ADDR.Text();
  values.vga_rom = VGA_ROM.Text();
  return values;
}

ControlValues expected_after_save(ControlValues values) {
  for (FloppyControls* drive : {&values.floppy_a, &values.floppy_b}) {
    // The whole drive is reset, not just the path: path "a" with a type marked and the box ticked
    // comes back with no trace of the three.
    if (drive->path.size() < 2) *drive = FloppyControls{};
  }
  return values;
}

std::optional<std::string> first_difference(const ControlValues& expected,
                                            const ControlValues& actual) {
  const Shown want = shown_controls(expected);
  const Shown got = shown_controls(actual);
  for (std::size_t i = 0; i < want.size(); ++i) {
    // The texts are compared, not the values, so two values that show alike count as equal.
    if (want[i].second != got[i].second) {
      return std::string(want[i].first) + ": saved " + want[i].second + ", read back " +
             got[i].second;
    }
  }
  return std::nullopt;
}

std::string expected_kept_lines(std::string_view file) {
  if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());
  std::string kept;
  while (!file.empty()) {
    const std::size_t feed = file.find('\n');
    // Without a feed substr takes the rest, the last line.
    const std::string_view line = file.substr(0, feed);
    // The feed is added even when the file's last line had none: if both lines are kept, "a\nb"
    // gives "a\nb\n".
    if (config::keeps_line(line)) (kept += line) += '\n';
    // A feed at the very end leaves nothing, so no empty line is counted after it.
    file.remove_prefix(feed == std::string_view::npos ? file.size() : feed + 1);
  }
  return kept;
}

namespace {

// The lines kept from the file just read, or why they could not be copied.
std::optional<std::string> copy_kept(std::string& kept) {
  // Uses the reader's global list, which belongs to the latest reading.
  if (auto problem = config::kept_lines.AppendTo(kept)) return "the kept lines: " + *problem;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> round_trip_fault(const ResourceSandbox& sandbox, std::string_view file) {
  sandbox.WriteWorkFile(file);
  // The messages of this first reading are ignored, since the given file may well deserve
  // warnings; only the saved one must read without them.
  ResourceSandbox::Read();
  const ControlValues before = controls_from_settings();
  // Values the editor refuses to save never reach a file, so there is no round trip to judge.
  if (config::save_problem(before)) return std::nullopt;
  std::string kept;
  if (auto problem = copy_kept(kept)) return problem;
  // Checked before saving, so that a reader that loses a line is not mistaken for a fault in the
  // writing.
  if (kept != expected_kept_lines(file)) {
    return "the reader kept:\n" + visible_text(kept) + "\nthe lines of the file to keep:\n" +
           visible_text(expected_kept_lines(file));
  }
  const std::string saved = config::format_resource_file(before, config::kVersionText, kept);
  sandbox.WriteWorkFile(saved);
  const ResourceSandbox::Reading reading = ResourceSandbox::Read();
  // The opening line must be the entire output, so a single warning is a fault.
  if (reading.messages != "# using rc file '.vimborc'.\n") {
    return "reading the saved file wrote:\n" + reading.messages + "the file:\n" + saved;
  }
  // Compared with the adjusted values, because a drive with a path under two bytes is not written
  // at all.
  if (auto difference = first_difference(expected_after_save(before), controls_from_settings())) {
    return *difference + "\nthe file:\n" + saved;
  }
  std::string kept_again;
  if (auto problem = copy_kept(kept_again)) return problem;
  // Built entirely from the second reading. Equal bytes also prove what the controls cannot show,
  // such as kept lines that came back changed, lost or doubled.
  const std::string saved_again =
      config::format_resource_file(controls_from_settings(), config::kVersionText, kept_again);
  if (saved_again != saved) {
    return "saving the file read back wrote:\n" + visible_text(saved_again) + "\nnot:\n" +
           visible_text(saved);
  }
  return std::nullopt;
}
