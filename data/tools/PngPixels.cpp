// Build-time tool: writes a PNG's pixels as raw RGBA, 4 bytes a pixel, rows top down, alpha
// straight, for EmbedIcon.cmake. It decodes with the toolkit's own image library, which the
// program is built against anyway, so the icon needs no second image program.
//   png_pixels <in.png> <out.rgba>
#include <FL/Fl_PNG_Image.H>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_pixels <in.png> <out.rgba>\n");
    return 2;
  }
  Fl_PNG_Image image(argv[1]);
  // The renderer writes RGBA; any other layout would need converting, and none is expected.
  if (image.fail() || image.d() != 4 || image.count() != 1) {
    std::fprintf(stderr, "png_pixels: %s is not an RGBA PNG\n", argv[1]);
    return 1;
  }
  const int row = image.w() * 4;
  const int stride = image.ld() ? image.ld() : row;
  const char* pixels = static_cast<const char*>(static_cast<const void*>(image.data()[0]));
  std::ofstream out(argv[2], std::ios::binary);
  for (int y = 0; y < image.h(); ++y) out.write(pixels + y * stride, row);
  out.close();
  if (!out) {
    std::fprintf(stderr, "png_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
