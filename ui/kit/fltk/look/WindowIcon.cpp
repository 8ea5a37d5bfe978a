#include "ui/kit/fltk/look/WindowIcon.h"

#include <memory>
#include <vector>

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "data/ProgramIcon.h"

namespace kit::fltk {

// FLTK copies the images it is given, so they live only for this call.
void UseProgramIcon() {
  std::vector<std::unique_ptr<Fl_RGB_Image>> images;
  std::vector<const Fl_RGB_Image*> sizes;
  for (const resources::IconImage& icon : resources::ProgramIcon()) {
    images.push_back(std::make_unique<Fl_RGB_Image>(icon.rgba, icon.size, icon.size, 4));
    sizes.push_back(images.back().get());
  }
  Fl_Window::default_icons(sizes.data(), static_cast<int>(sizes.size()));
}

}  // namespace kit::fltk
