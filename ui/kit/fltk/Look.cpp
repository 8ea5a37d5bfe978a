/*
 * Translates the layer's colours and alignments into FLTK's values and gives widgets the shared
 * label look and Tab behaviour.
 */
#include "Look.h"

#include <FL/Fl_Widget.H>

#include "LiteralLabel.h"

namespace kit::fltk {

Fl_Color ColorOf(rgb_color color) { return fl_rgb_color(color.red, color.green, color.blue); }

Fl_Align LabelAlign(alignment where) {
  switch (where) {
    case B_ALIGN_RIGHT:
      return FL_ALIGN_INSIDE | FL_ALIGN_RIGHT | FL_ALIGN_CLIP;
    case B_ALIGN_CENTER:
      return FL_ALIGN_INSIDE | FL_ALIGN_CENTER | FL_ALIGN_CLIP;
    case B_ALIGN_LEFT:
      break;
  }
  // Left also serves any value outside the three cases, since control then falls out of the switch
  // to here.
  return FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP;
}

void Style(Fl_Widget& widget) {
  widget.labeltype(LiteralLabel());
  widget.labelsize(kFontSize);
}

void SetNavigable(Fl_Widget& widget, bool navigable) {
  if (navigable)
    widget.set_visible_focus();
  else
    widget.clear_visible_focus();
}

}  // namespace kit::fltk
