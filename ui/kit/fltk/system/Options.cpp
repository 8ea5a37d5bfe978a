#include "ui/kit/fltk/system/Options.h"

#include <FL/Fl.H>

namespace kit::fltk {
namespace {

// FLTK marks its options as read in a private flag, and offers no public way to set it
// without reading the files first. An explicit instantiation may name a private member
// (access is not checked there); the friend it defines hands the flag's address out.
unsigned char* OptionsReadFlag();

template <unsigned char* Flag>
struct ReachOptionsReadFlag {
  friend unsigned char* OptionsReadFlag() { return Flag; }
};
template struct ReachOptionsReadFlag<&Fl::options_read_>;
// The flag, its name and its meaning are those of the 1.3 series; another one may have
// none of them.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3,
              "Fl::options_read_ is reached as FLTK 1.3 has it: check it for this version");

}  // namespace

// FLTK's own defaults, with nothing read.
void PresetOptions() {
  *OptionsReadFlag() = 1;
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, true);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}

}  // namespace kit::fltk
