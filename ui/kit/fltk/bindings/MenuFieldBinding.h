#pragma once
// A menu field: its label in a box as wide as the divider, then a pop-up that shows the
// field's label (the marked item, or the menu's name) and opens the menu. The pop-up is
// only as wide as its widest text needs, so that a check box standing further right on the
// same row stays visible and clickable.
#include <string>
#include <vector>

#include <FL/Fl_Menu_Item.H>

#include "ui/kit/MenuField.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class Fl_Box;
class Fl_Menu_Button;

namespace kit::fltk {

class MenuFieldBinding : public ViewBinding {
 public:
  // Creates the widgets in the current group.
  MenuFieldBinding(BMenuField& field, Box box);

  void Refresh(const kit::ViewState& state) override;
  Fl_Widget* Widget() const override;
  Fl_Widget* LabelWidget() const override;

 private:
  static void Picked(Fl_Widget* widget, void* binding);
  // Copies the marks into the pop-up's item array.
  void UpdateItems(const std::vector<bool>& marks);
  int PopupWidth(const std::string& shown) const;

  Fl_Box* label_ = nullptr;
  Fl_Menu_Button* popup_ = nullptr;
  int max_width_ = 0;                 // from the divider to the field's right edge
  std::vector<BMenuItem*> menu_items_;  // what a pick names, in the menu's order (it may grow)
  std::vector<std::string> labels_;     // the texts the item array points to
  std::vector<Fl_Menu_Item> items_;   // ends with an empty item, as FLTK expects
};

}  // namespace kit::fltk
