#include "ui/kit/fltk/scale/Placement.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>

#include "ui/kit/fltk/scale/Box.h"

namespace kit::fltk {
namespace {

struct Size {
  int w = 0;
  int h = 0;
};

// The window's size in pixels at `scale`, as the window itself computes it.
Size SizeAt(BRect frame, Scale scale) {
  const Box box = Box::Of(BRect(0, 0, frame.Width(), frame.Height()), BPoint(0, 0), scale);
  return {box.w, box.h};
}

bool Fits(Size size, Area area) {
  return size.w + kFrameRoomWide <= area.w && size.h + kFrameRoomHigh <= area.h;
}

// From `wanted`, moved no further than needed to keep [at, at + length + room) in the area.
int Within(int wanted, int length, int room, int area_start, int area_length) {
  const int last = area_start + area_length - length - room;
  return std::max(area_start, std::min(wanted, last));
}

}  // namespace

// The largest scale that fits is found in hundredths, from the one the area's size allows
// downwards, each checked as the window rounds its size.
Placement PlaceWindow(BRect frame, Scale desktop, Area area) {
  Placement place;
  place.scale = desktop;
  if (!Fits(SizeAt(frame, desktop), area)) {
    const double wide = (area.w - kFrameRoomWide) / (frame.Width() + 1.0);
    const double high = (area.h - kFrameRoomHigh) / (frame.Height() + 1.0);
    double factor = std::floor(std::min({wide, high, desktop.Factor()}) * 100) / 100;
    while (factor > Scale::kSmallest && !Fits(SizeAt(frame, Scale(factor)), area))
      factor -= 0.01;
    place.scale = Scale(factor);
    place.scaled_down = place.scale.Factor() < desktop.Factor();
  }
  const Size size = SizeAt(frame, place.scale);
  const int wanted_x = static_cast<int>(std::lround(frame.left));
  const int wanted_y = static_cast<int>(std::lround(frame.top));
  place.x = Within(wanted_x, size.w, kFrameRoomWide, area.x, area.w);
  place.y = Within(wanted_y, size.h, kFrameRoomHigh, area.y, area.h);
  return place;
}

Area WorkArea() {
  Area area;
  Fl::screen_work_area(area.x, area.y, area.w, area.h);
  return area;
}

}  // namespace kit::fltk
