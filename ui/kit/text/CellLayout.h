#pragma once
// Where a form's parts stand in a terminal of a given size. Rows come from the controls'
// tops (one row per distinct top of a page, in order), columns from the labels' lengths
// (all labels of a page share one column) and from the controls' lefts (controls that
// share a left share a column). The model's pixels only order things; they are never
// divided into cells.
#include <string>
#include <vector>

#include "ui/kit/text/Form.h"

namespace kit::text {

struct Span {
  int row = 0;
  int col = 0;
  int width = 0;  // 0: nothing there
  bool operator==(const Span&) const = default;
};

struct ItemCells {
  Span label;  // a text or menu field's label
  Span field;  // the entry, the pop-up, the box with its label, the button
};

struct CellLayout {
  bool fits = false;
  int need_cols = 0;  // the smallest terminal that shows everything
  int need_rows = 0;
  Span title;
  std::vector<Span> tabs;  // one per tab; empty without a tab view
  int rule_row = -1;       // the line under the tab row
  int hint_row = 0;        // the line of key hints at the bottom
  std::vector<ItemCells> items;  // in the form's order; each page's items on their own rows
};

// Cells a menu field's pop-up, a check box or a button take (their frames).
int PopupWidth(const Item& item);
int CheckWidth(const Item& item);
int ButtonWidth(const Item& item);

CellLayout LayOut(const Form& form, int cols, int rows);

}  // namespace kit::text
