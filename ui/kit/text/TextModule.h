#pragma once
// The text module's entry: what the program's choice of realisation asks of the terminal,
// found by name once the module is open (see Modules.h).
namespace kit {
class Realization;
}

namespace kit::text {

struct TextModule {
  // The realisation in the terminal, for the program to own.
  Realization* (*realization)();
};

}  // namespace kit::text

extern "C" const kit::text::TextModule kit_text_module;
