#pragma once
// What a view shows on screen, copied on its window's thread whenever it changes and handed
// to the realisation on the application thread. The realisation keeps its widgets from
// these copies; once its window is shown it reads of a view only what never changes then
// (Realization.h). Each kind of view fills the fields it shows (BView::ShownState); the
// others keep their defaults.
#include <string>
#include <vector>

#include "ui/kit/GraphicsDefs.h"
#include "ui/kit/SupportDefs.h"

class BMenuItem;

namespace kit {

struct ViewState {
  rgb_color color{255, 255, 255, 255};  // every view: its colour
  // Every view: code has just given it its window's focus, and the screen's focus moves
  // there. Only the copy MakeFocus sends says so: a copy sent for another change must not
  // pull the focus back from where the user has moved it since.
  bool focused = false;
  // With `focused`: the focus came by a key that moves it (a page key), and a field then
  // holds its whole text selected, as one that Tab reaches does.
  bool focused_by_key = false;
  int32 value = 0;                      // a control's value; a tab view's selected tab
  std::string text;                     // a text control's text; a menu field's label
  // A text control: why what it holds will not work, in words (its tooltip, its accessible
  // description, the terminal's hint row), shown with a mark at its end; empty: no mark.
  std::string problem;
  // A text control: what its context menu (and Ctrl+G in the terminal) offers to do for
  // its value, such as "Use the Image's Size (504 MB)"; empty: nothing.
  std::string suggestion;
  // A text control: only its mark or its suggestion changed. Its text is the model's at
  // that moment, which may be behind what the user has typed since: the entry keeps what
  // it shows.
  bool text_unchanged = false;
  std::vector<bool> marks;              // a menu field's items in order: marked or not
  // A menu field's items in order, and their labels: a menu may gain an item while shown.
  // The items only name what a pick chooses.
  std::vector<BMenuItem*> items;
  std::vector<std::string> item_labels;
  bool is_default = false;              // a button: the window's default (Enter)
};

}  // namespace kit
