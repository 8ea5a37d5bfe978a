#pragma once
// One shown window in the terminal: draws its form, keeps the focus and each field's
// editing state, and reports the user's actions through kit::input. Application thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/text/CellLayout.h"
#include "ui/kit/text/Form.h"
#include "ui/kit/text/Keys.h"
#include "ui/kit/text/LineEdit.h"
#include "ui/kit/text/Terminal.h"

namespace kit::text {

class FormScreen {
 public:
  explicit FormScreen(std::unique_ptr<Form> form);

  BWindow* Window() const { return form_->window; }
  // Takes the view's new state; false when it is not one of this form's.
  bool Refresh(const BView* view, const ViewState& state);
  bool Owns(const BView* view) const;

  // Draws the form and says where the focus is.
  Cell Draw(const Terminal& terminal);
  void Press(const Key& key);
  void Paste(const std::string& text);
  // A mouse button pressed at the cell; only the primary one acts on controls.
  void Click(int row, int col, int button);

 private:
  static constexpr int kTabRow = -1;  // the focus on the tab row instead of an item
  struct Popup {
    int item = -1;  // the menu field, or -1 for the window's context menu
    std::vector<std::string> choices;
    int highlight = 0;
    int marked = -1;
  };

  void Relayout();
  bool Visible(const Item& item) const;
  std::vector<int> FocusOrder() const;
  void MoveFocus(int step);
  void Focus(int target, bool by_user);
  void FocusFirstField();
  void SelectFocusedField();
  void SwitchPage(int step);
  void PressOnFocus(const Key& key);
  void EditField(int index, const Key& key);
  void Edited(int index);
  void OpenMenu(int index);
  void PressPopup(const Key& key);
  void HighlightByLetter(const std::string& letter);
  void Pick(int choice);
  void Activate(int index);
  int ItemAt(int row, int col) const;
  void DrawItem(const Terminal& terminal, int index);
  void DrawText(const Terminal& terminal, int index);
  void DrawPopup(const Terminal& terminal);
  void DrawTooSmall(const Terminal& terminal);
  Cell FocusCell();
  // Where the open pop-up's first choice stands.
  Span PopupPlace() const;

  std::unique_ptr<Form> form_;
  CellLayout layout_;
  std::vector<LineEdit> edits_;  // one per item; used by the text fields
  int focus_ = kTabRow;
  std::optional<Popup> popup_;
  // The last input was a page key: the focus the window gives next is the keyboard's.
  bool paged_ = false;
  int popup_row_ = 0;  // where the context menu was asked for
  int popup_col_ = 0;
};

}  // namespace kit::text
