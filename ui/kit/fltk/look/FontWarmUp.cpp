#include "ui/kit/fltk/look/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace kit::fltk {

// FcInit loads the default configuration once per process; the toolkit's first font then
// finds it loaded. The set-up reads the environment, so it runs only while the application
// thread is busy setting up the display, never beside code that may change the environment.
// The join orders everything the thread did before what follows it.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

}  // namespace kit::fltk
