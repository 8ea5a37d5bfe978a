#pragma once
// The program's icon as pixels, rendered from its drawing (icons/vimborc-editor.svg) when
// the program is built, in the sizes window managers ask for most. Defined by the
// generated ProgramIcon.cpp (see EmbedIcon.cmake).
#include <span>

namespace resources {

struct IconImage {
  int size;                   // width and height in pixels
  const unsigned char* rgba;  // size × size pixels, rows top down, 4 bytes each, alpha straight
};

// From the smallest size to the largest.
std::span<const IconImage> ProgramIcon();

}  // namespace resources
