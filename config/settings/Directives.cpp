// Directives.h: the directive names.
#include "config/settings/Directives.h"

#include <cassert>

namespace config {

namespace {

// The last field is `written`. It is false for diskd alone, so find_directive("diskd") gives a row
// while is_written_directive("diskd") is false.
constexpr DirectiveName kNames[] = {
    {Directive::kBoot, "boot", true},
    {Directive::kMegs, "megs", true},
    {Directive::kFloppyA, "floppya", true},
    {Directive::kFloppyB, "floppyb", true},
    {Directive::kDiskC, "diskc", true},
    {Directive::kCdromD, "cdromd", true},
    {Directive::kLog, "log", true},
    {Directive::kKeyboardSerialDelay, "keyboard_serial_delay", true},
    {Directive::kFloppyCommandDelay, "floppy_command_delay", true},
    {Directive::kVgaUpdateInterval, "vga_update_interval", true},
    {Directive::kIps, "ips", true},
    {Directive::kRomImage, "romimage", true},
    {Directive::kVgaRomImage, "vgaromimage", true},
    {Directive::kMouse, "mouse", true},
    {Directive::kPrivateColormap, "private_colormap", true},
    {Directive::kI440fxSupport, "i440fxsupport", true},
    {Directive::kNewHardDriveSupport, "newharddrivesupport", true},
    {Directive::kDiskD, "diskd", false},
};

}  // namespace

// Set at compile time, so static initialisers in other files can already use it.
constinit const std::span<const DirectiveName> kDirectiveNames = kNames;

// Compares the whole name, case included: "Boot" gives null. The row returned lies in the static
// table and stays valid for the whole run.
const DirectiveName* find_directive(std::string_view name) {
  for (const DirectiveName& row : kNames) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string_view directive_name(Directive directive) {
  for (const DirectiveName& row : kNames) {
    if (row.directive == directive) return row.name;
  }
  // Reached only by a value that has no row; where NDEBUG removes the assert, the caller gets an
  // empty name.
  assert(false && "every directive has a row");
  return {};
}

bool is_written_directive(std::string_view name) {
  const DirectiveName* row = find_directive(name);
  // Unknown names give false as well, just like known ones that are not written.
  return row != nullptr && row->written;
}

}  // namespace config
