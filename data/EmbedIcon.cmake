# Writes a C++ source that defines resources::ProgramIcon() from raw RGBA renderings of the
# icon, so the program carries its icon without reading a file at run time.
#   cmake -DOUTPUT=<file.cpp> -DSIZES=<16;32;...> -DPIXELS=<dir with <size>.rgba> -P EmbedIcon.cmake
set(arrays "")
set(images "")
foreach(size IN LISTS SIZES)
  set(raw "${PIXELS}/${size}.rgba")
  file(SIZE "${raw}" bytes)
  math(EXPR expected "${size} * ${size} * 4")
  if(NOT bytes EQUAL expected)
    message(FATAL_ERROR "${raw}: ${bytes} bytes, expected ${expected} for ${size} x ${size} RGBA")
  endif()
  file(READ "${raw}" hex HEX)
  # Sixteen bytes to a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " hex "${hex}")
  string(APPEND arrays "const unsigned char kIcon${size}[] = {\n    ${hex}};\n")
  string(APPEND images "    {${size}, kIcon${size}},\n")
endforeach()

file(WRITE "${OUTPUT}.new"
"// Made at build time by EmbedIcon.cmake from the icon's renderings; not edited by hand.
#include \"ProgramIcon.h\"

namespace resources {
namespace {

${arrays}
const IconImage kImages[] = {
${images}};

}  // namespace

std::span<const IconImage> ProgramIcon() { return kImages; }

}  // namespace resources
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
