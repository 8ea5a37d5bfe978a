#include "ui/kit/text/CellLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

constexpr int kIndent = 2;       // the page's and the buttons' left margin
constexpr int kRightMargin = 1;  // nothing is drawn in the last column
constexpr int kGap = 2;          // between a label and its field, and between controls
constexpr int kNarrowField = 12; // a field the model keeps short holds a short value
constexpr int kLeastField = 12;  // the narrowest a field that takes the rest may become
constexpr int kTitleRow = 0;
constexpr int kTabRow = 1;
constexpr int kButtonsFromBottom = 2;

int Rounded(float value) { return static_cast<int>(std::lround(value)); }

// The items of one page (or, for -1, outside the tab view) that are laid out in rows.
struct Group {
  std::vector<size_t> items;
  int label_width = 0;
  float right = 0;  // the rightmost edge of the group's controls
};

class Planner {
 public:
  Planner(const Form& form, int cols, int rows) : form_(form), cols_(cols), rows_(rows) {
    layout_.items.resize(form.items.size());
  }

  CellLayout Plan() {
    const int page_top = PlaceHeader();
    std::map<int, Group> groups;
    for (size_t i = 0; i < form_.items.size(); ++i) {
      if (form_.items[i].kind == Kind::kButton) continue;
      groups[form_.items[i].page].items.push_back(i);
    }
    int tallest = 0;
    for (auto& [page, group] : groups) tallest = std::max(tallest, PlaceGroup(group, page_top));
    PlaceButtons();
    layout_.hint_row = rows_ - 1;
    // The page, a blank row, the buttons and the hints.
    layout_.need_rows = page_top + tallest + 1 + kButtonsFromBottom;
    layout_.need_cols = std::max(need_cols_, layout_.title.width + 2 * kIndent);
    layout_.fits = cols_ >= layout_.need_cols && rows_ >= layout_.need_rows;
    return layout_;
  }

 private:
  // The title, and the tab row with the line under it; returns the pages' first row.
  int PlaceHeader() {
    const int title = CellWidth(form_.title);
    layout_.title = {kTitleRow, std::max(0, (cols_ - title) / 2), title};
    if (form_.tab_labels.empty()) return kTabRow + 1;
    int col = kIndent;
    for (const std::string& label : form_.tab_labels) {
      const int width = CellWidth(label) + 2;
      layout_.tabs.push_back({kTabRow, col, width});
      col += width + 1;
    }
    NeedUpTo(col - 1);
    layout_.rule_row = kTabRow + 1;
    return kTabRow + 3;
  }

  // Lays the group out from page_top on; returns the number of rows it takes.
  int PlaceGroup(Group& group, int page_top) {
    std::set<int> tops;
    std::set<int> lefts;
    for (size_t i : group.items) {
      const Item& item = form_.items[i];
      tops.insert(Rounded(item.frame.top));
      lefts.insert(Rounded(item.frame.left));
      group.right = std::max(group.right, item.frame.right);
      if (HasLabel(item)) group.label_width = std::max(group.label_width, CellWidth(item.label));
    }
    const std::vector<int> rows(tops.begin(), tops.end());
    auto row_of = [&](const Item& item) {
      const auto at = std::find(rows.begin(), rows.end(), Rounded(item.frame.top));
      return page_top + static_cast<int>(at - rows.begin());
    };
    // Each left gets the first column past every control to its left on the rows it shares.
    std::map<int, int> col_of;
    for (int left : lefts) {
      int col = col_of.empty() ? kIndent : std::prev(col_of.end())->second + 1;
      for (size_t i : group.items) {
        const Item& item = form_.items[i];
        if (Rounded(item.frame.left) != left) continue;
        for (size_t j : group.items) {
          const Item& other = form_.items[j];
          if (row_of(other) != row_of(item) || Rounded(other.frame.left) >= left) continue;
          col = std::max(col, col_of[Rounded(other.frame.left)] + Natural(group, other) + kGap);
        }
      }
      col_of[left] = col;
    }
    for (size_t i : group.items) Place(group, i, row_of(form_.items[i]), col_of);
    return static_cast<int>(rows.size());
  }

  void Place(const Group& group, size_t index, int row, const std::map<int, int>& col_of) {
    const Item& item = form_.items[index];
    ItemCells& cells = layout_.items[index];
    const int col = col_of.at(Rounded(item.frame.left));
    int field_col = col;
    if (HasLabel(item)) {
      cells.label = {row, col, CellWidth(item.label)};
      field_col += group.label_width + kGap;
    }
    const int natural = FieldWidth(group, item);
    int width = natural;
    if (TakesTheRest(group, item)) width = std::max(natural, cols_ - kRightMargin - field_col);
    cells.field = {row, field_col, width};
    NeedUpTo(field_col + natural);
  }

  // The buttons stand in one row near the bottom, in the order of their lefts.
  void PlaceButtons() {
    std::vector<size_t> buttons;
    for (size_t i = 0; i < form_.items.size(); ++i)
      if (form_.items[i].kind == Kind::kButton) buttons.push_back(i);
    std::stable_sort(buttons.begin(), buttons.end(), [this](size_t a, size_t b) {
      return form_.items[a].frame.left < form_.items[b].frame.left;
    });
    int col = kIndent;
    for (size_t i : buttons) {
      const int width = ButtonWidth(form_.items[i]);
      layout_.items[i].field = {rows_ - kButtonsFromBottom, col, width};
      col += width + kGap;
    }
    NeedUpTo(col - kGap);
  }

  static bool HasLabel(const Item& item) {
    return (item.kind == Kind::kText || item.kind == Kind::kMenu) && item.divider > 0;
  }

  // A text field the model stretches to the page's right edge takes the rest of the row.
  static bool TakesTheRest(const Group& group, const Item& item) {
    return item.kind == Kind::kText && item.frame.right >= group.right - 1;
  }

  static int FieldWidth(const Group& group, const Item& item) {
    switch (item.kind) {
      case Kind::kText:
        return TakesTheRest(group, item) ? kLeastField : kNarrowField;
      case Kind::kMenu:
        return PopupWidth(item);
      case Kind::kCheck:
        return CheckWidth(item);
      case Kind::kButton:
        return ButtonWidth(item);
    }
    return 0;
  }

  static int Natural(const Group& group, const Item& item) {
    return (HasLabel(item) ? group.label_width + kGap : 0) + FieldWidth(group, item);
  }

  void NeedUpTo(int end) { need_cols_ = std::max(need_cols_, end + kRightMargin); }

  const Form& form_;
  const int cols_;
  const int rows_;
  CellLayout layout_;
  int need_cols_ = 0;
};

}  // namespace

// "[" the label " v]", as wide as the longest choice.
int PopupWidth(const Item& item) {
  int widest = CellWidth(item.shown);
  for (const std::string& choice : item.choices) widest = std::max(widest, CellWidth(choice));
  return widest + 4;
}

// "[x] " and the label.
int CheckWidth(const Item& item) { return CellWidth(item.label) + 4; }

// "[ Cancel ]", or "[< OK >]" for the default button.
int ButtonWidth(const Item& item) { return CellWidth(item.label) + 6; }

CellLayout LayOut(const Form& form, int cols, int rows) { return Planner(form, cols, rows).Plan(); }

}  // namespace kit::text
