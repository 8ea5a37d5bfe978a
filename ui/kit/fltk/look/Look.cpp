/*
 * Gives widgets one shared font, text size and label type, and turns the layer's colours and
 * alignments into FLTK's; the font is registered by whichever call asks for it first.
 */
#include "ui/kit/fltk/look/Look.h"

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Widget.H>

#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/look/LiteralLabel.h"

namespace kit::fltk {

// FLTK reads a font name's first character as its style: a blank stands for the plain one.
Fl_Font Font() {
  static const Fl_Font font = [] {
    // Static because FLTK stores the pointer it is given and does not copy the name.
    static const std::string name = std::string(" ") + kFontFamily;
    Fl::set_font(FL_FREE_FONT, name.c_str());
    return FL_FREE_FONT;
  }();
  return font;
}

// At scale 1.5 the 10 units become 15 pixels.
Fl_Fontsize FontSize() { return DesktopScale().Length(kFontUnits); }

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
  // Without FL_ALIGN_INSIDE, FLTK would place a left or right label beside the widget, not in it.
  return FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP;
}

void Style(Fl_Widget& widget) {
  widget.labeltype(LiteralLabel());
  widget.labelfont(Font());
  widget.labelsize(FontSize());
}

void StyleText(Fl_Input_& entry) {
  entry.textfont(Font());
  entry.textsize(FontSize());
}

// Changes the flag of this widget alone; a group's children keep theirs.
void SetNavigable(Fl_Widget& widget, bool navigable) {
  if (navigable)
    widget.set_visible_focus();
  else
    widget.clear_visible_focus();
}

}  // namespace kit::fltk
