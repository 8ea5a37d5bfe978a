#pragma once
// The directive names of the resource file, in one table: those the interpreter reads and
// those the writer writes. The interpreter's dispatch and the writer's lines name their
// directives by the enumeration; only this table spells the names.
#include <span>
#include <string_view>

namespace config {

enum class Directive {
  kFloppyA,
  kFloppyB,
  kDiskC,
  kDiskD,
  kBoot,
  kCdromD,
  kLog,
  kRomImage,
  kVgaRomImage,
  kVgaUpdateInterval,
  kKeyboardSerialDelay,
  kMegs,
  kFloppyCommandDelay,
  kIps,
  kMouse,
  kPrivateColormap,
  kI440fxSupport,
  kNewHardDriveSupport,
};

struct DirectiveName {
  Directive directive;
  std::string_view name;
  bool written;  // the writer writes a line of it
};

// Every directive the editor knows, by name; the names are distinct. Those the writer
// writes come first, in the order of its lines.
extern const std::span<const DirectiveName> kDirectiveNames;

// The row named `name` exactly, letter case included, or nullptr.
const DirectiveName* find_directive(std::string_view name);
// The name of `directive`.
std::string_view directive_name(Directive directive);
// True when the writer writes the lines of the directive named `name` (letter case
// counts), so that its own line stands for every line of the file read that names it.
bool is_written_directive(std::string_view name);

}  // namespace config
