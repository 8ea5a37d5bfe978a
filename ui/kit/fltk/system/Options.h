#pragma once
// FLTK's global options (arrow-key focus, visible focus, text drag and drop, tooltips),
// which FLTK would otherwise read from preference files on first use and write back,
// creating a folder in the user's home (and one in /etc when run as root).
namespace kit::fltk {

// Sets every option to the layer's own value, so that FLTK never opens those files. Call
// before the first widget is shown.
void PresetOptions();

}  // namespace kit::fltk
