#include "ui/kit/fltk/scale/ScaleTree.h"

#include <FL/Fl_Browser_.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

namespace kit::fltk {
namespace {

// Texts of size 0 take FLTK's default; they stay so.
Fl_Fontsize Scaled(Fl_Fontsize size, Scale scale) { return size > 0 ? scale.Length(size) : 0; }

void ScaleTexts(Fl_Widget& widget, Scale scale) {
  widget.labelsize(Scaled(widget.labelsize(), scale));
  if (auto* input = dynamic_cast<Fl_Input_*>(&widget))
    input->textsize(Scaled(input->textsize(), scale));
  if (auto* browser = dynamic_cast<Fl_Browser_*>(&widget))
    browser->textsize(Scaled(browser->textsize(), scale));
  if (auto* menu = dynamic_cast<Fl_Menu_*>(&widget)) menu->textsize(Scaled(menu->textsize(), scale));
  if (auto* files = dynamic_cast<Fl_File_Browser*>(&widget))
    files->iconsize(static_cast<uchar>(Scaled(files->iconsize(), scale)));
}

// Coordinates inside a window count from its corner, so every child's edges scale from
// there; only the base class's resize is called, which moves no children by itself.
void ScaleBelow(Fl_Widget& widget, Scale scale) {
  const int left = scale.Pixel(widget.x());
  const int top = scale.Pixel(widget.y());
  widget.Fl_Widget::resize(left, top, scale.Pixel(widget.x() + widget.w()) - left,
                           scale.Pixel(widget.y() + widget.h()) - top);
  ScaleTexts(widget, scale);
  Fl_Group* group = widget.as_group();
  if (group == nullptr || widget.as_window() != nullptr) return;
  for (int i = 0; i < group->children(); ++i) ScaleBelow(*group->child(i), scale);
  group->init_sizes();  // later resizes start from the scaled sizes
}

}  // namespace

void ScaleTree(Fl_Widget& root, Scale scale) {
  if (scale.Factor() == 1.0) return;
  Fl_Group* group = root.as_group();
  if (root.as_window() == nullptr) {
    ScaleBelow(root, scale);
    return;
  }
  root.Fl_Widget::resize(root.x(), root.y(), scale.Pixel(root.w()), scale.Pixel(root.h()));
  ScaleTexts(root, scale);
  for (int i = 0; i < group->children(); ++i) ScaleBelow(*group->child(i), scale);
  group->init_sizes();
}

}  // namespace kit::fltk
