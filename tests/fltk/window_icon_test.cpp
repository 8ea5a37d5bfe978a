// The icon a window manager reads from a shown window: every embedded size, its pixels in
// the order X expects (ARGB in one number per pixel). Runs under an X server.
#include <Application.h>
#include <Window.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <climits>
#include <cstdint>
#include <vector>

#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/bindings/KitWindow.h"

namespace {

struct Image {
  unsigned long size;
  std::vector<std::uint32_t> argb;  // size × size, rows top down
};

// The images of _NET_WM_ICON, each stored as width, height and then its pixels.
std::vector<Image> NetWmIcon(Window xid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(fl_display, "_NET_WM_ICON", False);
  std::vector<Image> images;
  if (XGetWindowProperty(fl_display, xid, property, 0, LONG_MAX, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success)
    return images;
  // Format 32 arrives as an array of longs, whatever their width.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long at = 0; at + 2 <= count;) {
    Image image{values[at], {}};
    const unsigned long pixels = values[at] * values[at + 1];
    at += 2;
    if (values[at - 1] != image.size || at + pixels > count) break;
    for (unsigned long k = 0; k < pixels; ++k)
      image.argb.push_back(static_cast<std::uint32_t>(values[at + k]));
    at += pixels;
    images.push_back(std::move(image));
  }
  XFree(data);
  return images;
}

TEST(WindowIcon, EveryShownWindowCarriesTheDiskIconInEachSize) {
  BApplication app{"application/x-window-icon-test"};
  auto* window = new BWindow(BRect(300, 200, 500, 300), "icon test", B_TITLED_WINDOW,
                             B_NOT_RESIZABLE);
  window->Show();
  auto& real = static_cast<kit::fltk::FltkRealization&>(kit::TheRealization());
  Fl_Window* shown = real.WindowOf(*window);
  ASSERT_NE(shown, nullptr);

  const std::vector<Image> images = NetWmIcon(fl_xid(shown));
  std::vector<unsigned long> sizes;
  for (const Image& image : images) sizes.push_back(image.size);
  EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48, 64}));
  for (const Image& image : images) {
    // In the drawing's 128 units the disk's blue fills (12, 44); the corner stays clear.
    const unsigned long x = 12 * image.size / 128;
    const unsigned long y = 44 * image.size / 128;
    EXPECT_EQ(image.argb[y * image.size + x], 0xff2f5597u) << image.size;
    EXPECT_EQ(image.argb[0] >> 24, 0u) << image.size;
  }
  window->Quit();
}

}  // namespace
