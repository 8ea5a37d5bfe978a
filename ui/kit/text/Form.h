#pragma once
// A window as the terminal shows it: its title, its tab row and every control, each with a
// copy of what it shows. Built from the view tree when the window is shown; afterwards the
// copies change only through Refresh, from the copies the window's thread hands over, and
// where the user's own input already shows on screen; all on the application thread.
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/Rect.h"
#include "ui/kit/GraphicsDefs.h"
#include "ui/kit/ViewState.h"

class BView;
class BWindow;
class BMenuItem;
class BTabView;

namespace kit::text {

enum class Kind { kText, kMenu, kCheck, kButton };

struct Item {
  Kind kind = Kind::kText;
  BView* view = nullptr;  // the control it stands for: input is reported against it
  int page = -1;          // the tab it stands on, or -1 outside the tab view
  BRect frame;            // in window coordinates
  float divider = 0;      // the label's share of the frame
  std::string label;
  // What the control shows.
  std::string text;                  // a text field's text
  std::string problem;               // a text field's reason for its mark, or empty
  std::string suggestion;            // what Ctrl+G does for a text field's value, or empty
  std::vector<std::string> choices;  // a menu's item labels
  std::vector<BMenuItem*> entries;   // a menu's items, which a pick names
  int marked = -1;                   // the marked item, or -1
  std::string shown;                 // what a menu field shows on its pop-up
  bool on = false;                   // a check box
  bool is_default = false;           // a button
  bool has_focus = false;            // the window's focus is this control
  bool offers_new_file = false;      // a text field where Ctrl+N makes a new file
};

struct Form {
  BWindow* window = nullptr;
  std::string title;
  BTabView* tabs = nullptr;
  std::vector<std::string> tab_labels;
  int selection = 0;
  bool tabs_focused = false;  // the window's focus is the tab row
  rgb_color page_color{255, 255, 255, 255};
  rgb_color panel_color{255, 255, 255, 255};
  std::vector<Item> items;  // in the order of the view tree
  // The tab row and the items Tab stops at, in the window's Tab order (kit::TabOrder).
  std::vector<const BView*> tab_order;
};

// Reads the window's tree (its thread is not running yet, or holds still).
std::unique_ptr<Form> Describe(BWindow& window);
// Copies what the view shows into the item or the tab row; false when the view is not one
// of the form's.
bool Refresh(Form& form, const BView* view, const ViewState& state);

}  // namespace kit::text
