#pragma once
// The terminal colour nearest to a colour of the model, for terminals with 8, 16 or 256
// colours (the standard xterm palette; terminals seldom report their own).
#include "ui/kit/GraphicsDefs.h"

namespace kit::text {

// The index of the nearest colour among the first `colors` ones (at most 256).
int NearestColor(rgb_color color, int colors);

}  // namespace kit::text
