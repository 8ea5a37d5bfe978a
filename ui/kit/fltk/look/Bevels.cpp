#include "ui/kit/fltk/look/Bevels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "ui/kit/fltk/FltkRealization.h"

namespace kit::fltk {
namespace {

// Each ring from the outside in as four greys, for the bottom, right, top and left edges
// ('A' black to 'X' white): the figures FLTK's own bevels are drawn with.
struct Bevel {
  Fl_Boxtype type;
  const char* rings;
  bool filled;  // a box; a frame leaves its inside alone
};

constexpr std::array kBevels = {
    Bevel{FL_UP_BOX, "AAWWMMTT", true},     Bevel{FL_DOWN_BOX, "WWMMPPAA", true},
    Bevel{FL_UP_FRAME, "AAWWMMTT", false},  Bevel{FL_DOWN_FRAME, "WWMMPPAA", false},
    Bevel{FL_THIN_UP_BOX, "HHWW", true},    Bevel{FL_THIN_DOWN_BOX, "WWHH", true},
    Bevel{FL_THIN_UP_FRAME, "HHWW", false}, Bevel{FL_THIN_DOWN_FRAME, "WWHH", false},
};

int RingCount(const Bevel& bevel) {
  return static_cast<int>(std::char_traits<char>::length(bevel.rings)) / 4;
}

// One unit in pixels: what UseBevelThickness was last given.
int Thickness() { return DesktopScale().Length(1); }

template <size_t I>
void Draw(int x, int y, int w, int h, Fl_Color color) {
  const Bevel& bevel = kBevels[I];
  const int thickness = Thickness();
  const int inset = RingCount(bevel) * thickness;
  if (bevel.filled) {
    Fl::set_box_color(color);
    fl_rectf(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  }
  std::string rings;
  for (const char* ring = bevel.rings; *ring != '\0'; ring += 4)
    for (int k = 0; k < thickness; ++k) rings.append(ring, 4);
  fl_frame2(rings.c_str(), x, y, w, h);
}

struct Entry {
  Fl_Box_Draw_F* draw;
  uchar dx, dy, dw, dh;
};

template <size_t... I>
constexpr std::array<Fl_Box_Draw_F*, sizeof...(I)> Drawers(std::index_sequence<I...>) {
  return {&Draw<I>...};
}

// FLTK's own entries, kept before the first change so that thickness 1 restores them.
std::array<Entry, kBevels.size()> Originals() {
  std::array<Entry, kBevels.size()> saved{};
  for (size_t i = 0; i < kBevels.size(); ++i) {
    const Fl_Boxtype type = kBevels[i].type;
    saved[i] = {Fl::get_boxtype(type), static_cast<uchar>(Fl::box_dx(type)),
                static_cast<uchar>(Fl::box_dy(type)), static_cast<uchar>(Fl::box_dw(type)),
                static_cast<uchar>(Fl::box_dh(type))};
  }
  return saved;
}

constexpr Fl_Boxtype kEntryBox = FL_FREE_BOXTYPE;

// The entry's box draws as the sunken box does at this thickness, further inset sideways.
void UseEntryBox(int thickness) {
  const int margin = kEntryMarginUnits * std::max(thickness, 1);
  Fl::set_boxtype(kEntryBox, Fl::get_boxtype(FL_DOWN_BOX),
                  static_cast<uchar>(Fl::box_dx(FL_DOWN_BOX) + margin),
                  static_cast<uchar>(Fl::box_dy(FL_DOWN_BOX)),
                  static_cast<uchar>(Fl::box_dw(FL_DOWN_BOX) + 2 * margin),
                  static_cast<uchar>(Fl::box_dh(FL_DOWN_BOX)));
}

}  // namespace

Fl_Boxtype EntryBox() {
  static const bool registered = [] {
    UseEntryBox(DesktopScale().Length(1));
    return true;
  }();
  static_cast<void>(registered);
  return kEntryBox;
}

void UseBevelThickness(int thickness) {
  static const std::array<Entry, kBevels.size()> originals = Originals();
  static constexpr auto drawers = Drawers(std::make_index_sequence<kBevels.size()>());
  for (size_t i = 0; i < kBevels.size(); ++i) {
    const Entry& own = originals[i];
    if (thickness <= 1) {
      Fl::set_boxtype(kBevels[i].type, own.draw, own.dx, own.dy, own.dw, own.dh);
      continue;
    }
    const auto inset = static_cast<uchar>(RingCount(kBevels[i]) * thickness);
    Fl::set_boxtype(kBevels[i].type, drawers[i], inset, inset, static_cast<uchar>(2 * inset),
                    static_cast<uchar>(2 * inset));
  }
  UseEntryBox(thickness);
}

}  // namespace kit::fltk
