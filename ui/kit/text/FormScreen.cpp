#include "ui/kit/text/FormScreen.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "ui/kit/Button.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/Input.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TabView.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/Window.h"
#include "ui/kit/text/Painter.h"
#include "ui/kit/text/Terminal.h"
#include "ui/kit/text/TextWrap.h"
#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

struct Hint {
  const char* key;
  const char* action;
};
constexpr Hint kHints[] = {{"Tab", "next"},   {"F6", "page"},    {"Space", "choose"},
                           {"Enter", "OK"},   {"Esc", "cancel"}, {"F1", "about"}};
// In a field that makes a new file, Space types a space: the field's own key stands there.
constexpr Hint kNewFileHint = {"Ctrl+N", "new image"};
constexpr size_t kSpaceHint = 2;
// On a button, Enter presses that one: the hint names it.
constexpr size_t kEnterHint = 3;

// A field whose value will not work ends in this mark; its reason is on the hint row while
// it has the focus.
constexpr const char* kProblemMark = "!";

// The cells of a text field that its text may take: the mark and a space before it keep
// the last two.
int TextWidth(const Item& item, const Span& field) {
  return item.problem.empty() ? field.width : std::max(1, field.width - 2);
}

// The hints for the focused item, spaced out where they fit, closer where not, and cut
// only after that. Everything the hint row says is composed here.
std::string HintRow(int cols, const Item* focused) {
  // While a field has the focus, its suggestion's key is named first (a row too narrow for
  // all cuts the rest), then its mark is explained, then the keys follow when they fit.
  std::string reason;
  if (focused != nullptr && focused->kind == Kind::kText && !focused->suggestion.empty())
    reason = "Ctrl+G " + focused->suggestion + "  ";
  if (focused != nullptr && focused->kind == Kind::kText && !focused->problem.empty())
    reason += std::string(kProblemMark) + " " + focused->problem + "  ";
  const bool new_file = focused != nullptr && focused->offers_new_file;
  std::string row;
  for (const char* gap : {"  ", " "}) {
    row = reason;
    for (size_t i = 0; i < std::size(kHints); ++i) {
      const Hint& hint = new_file && i == kSpaceHint ? kNewFileHint : kHints[i];
      const bool on_button =
          i == kEnterHint && focused != nullptr && focused->kind == Kind::kButton;
      row += (row.size() == reason.size() ? "" : gap) + std::string(hint.key) + " " +
             (on_button ? focused->label : std::string(hint.action));
    }
    if (CellWidth(row) <= cols) return row;
  }
  return reason.empty() ? row : reason;
}

std::string TooSmall(const CellLayout& layout) {
  return "Make the terminal at least " + std::to_string(layout.need_cols) + " x " +
         std::to_string(layout.need_rows) + " to edit.";
}

// What a key does to a field's text; each returns whether the text changed.
struct FieldEdit {
  Command command;
  bool (LineEdit::*edit)();
};
constexpr FieldEdit kFieldEdits[] = {
    {Command::kBackspace, &LineEdit::Backspace},
    {Command::kDelete, &LineEdit::Delete},
    {Command::kKillToStart, &LineEdit::KillToStart},
    {Command::kKillToEnd, &LineEdit::KillToEnd},
    {Command::kDeleteWordBefore, &LineEdit::DeleteWordBefore},
};

// What a key does to a field's cursor.
struct FieldMove {
  Command command;
  void (LineEdit::*move)();
};
constexpr FieldMove kFieldMoves[] = {
    {Command::kLeft, &LineEdit::Left},          {Command::kRight, &LineEdit::Right},
    {Command::kWordLeft, &LineEdit::WordLeft},  {Command::kWordRight, &LineEdit::WordRight},
    {Command::kHome, &LineEdit::Home},          {Command::kEnd, &LineEdit::End},
};

// The first letter of a choice, folded so that "c" finds "C: Hard Drive".
char32_t Initial(std::string_view text) {
  // Zero stands for "no letter". Only the first code point counts, and the current locale decides
  // how it folds.
  if (text.empty()) return 0;
  const auto [code, length] = Decode(text, 0);
  return length == 0 ? 0 : static_cast<char32_t>(std::towlower(static_cast<wint_t>(code)));
}

}  // namespace

// Every item gets an edit, used or not, so that an item's index also finds its edit.
// FocusFirstField also reports the chosen focus to the window.
FormScreen::FormScreen(std::unique_ptr<Form> form) : form_(std::move(form)) {
  edits_.resize(form_->items.size());
  for (size_t i = 0; i < form_->items.size(); ++i) edits_[i].Reset(form_->items[i].text);
  layout_ = LayOut(*form_, ScreenCols(), ScreenRows());
  FocusFirstField();
}

bool FormScreen::Owns(const BView* view) const {
  if (view == form_->tabs) return true;
  return std::any_of(form_->items.begin(), form_->items.end(),
                     [view](const Item& item) { return item.view == view; });
}

// A text that code set replaces what the field was editing; a focus that code gave moves
// the screen's focus there.
bool FormScreen::Refresh(const BView* view, const ViewState& state) {
  if (!kit::text::Refresh(*form_, view, state)) return false;
  if (view == form_->tabs && form_->tabs_focused) focus_ = kTabRow;
  for (size_t i = 0; i < form_->items.size(); ++i) {
    const Item& item = form_->items[i];
    if (item.view != view) continue;
    if (item.kind == Kind::kText && !state.text_unchanged && item.text != edits_[i].Text())
      edits_[i].Reset(item.text);
    if (item.has_focus && focus_ != static_cast<int>(i)) {
      Focus(static_cast<int>(i), false);
      // The window moves the focus to a page's first field when a page key shows the page.
      if (paged_) SelectFocusedField();
    }
  }
  return true;
}

bool FormScreen::Visible(const Item& item) const {
  return item.page == -1 || item.page == form_->selection;
}

// The window's Tab order, as the X window has it, without the pages not shown.
std::vector<int> FormScreen::FocusOrder() const {
  std::vector<int> order;
  // Views become item indexes here. A tab stop that is neither the tab view nor a visible item
  // adds nothing.
  for (const BView* view : form_->tab_order) {
    if (view == form_->tabs) order.push_back(kTabRow);
    for (size_t i = 0; i < form_->items.size(); ++i)
      if (form_->items[i].view == view && Visible(form_->items[i]))
        order.push_back(static_cast<int>(i));
  }
  return order;
}

void FormScreen::MoveFocus(int step) {
  const std::vector<int> order = FocusOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focus_);
  const int count = static_cast<int>(order.size());
  const int from = at == order.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
  Focus(order[static_cast<size_t>(((from + step) % count + count) % count)], true);
  SelectFocusedField();
}

// A text field the keyboard moves to, or the first one at start, has its text selected.
void FormScreen::SelectFocusedField() {
  if (focus_ >= 0 && form_->items[static_cast<size_t>(focus_)].kind == Kind::kText)
    edits_[static_cast<size_t>(focus_)].SelectAll();
}

// A field that takes the focus from the keyboard puts its cursor after the text. The
// window learns where the user put the focus.
void FormScreen::Focus(int target, bool by_user) {
  focus_ = target;
  if (target >= 0 && form_->items[static_cast<size_t>(target)].kind == Kind::kText)
    edits_[static_cast<size_t>(target)].End();
  if (!by_user) return;
  BView* view = target >= 0 ? form_->items[static_cast<size_t>(target)].view : form_->tabs;
  if (view != nullptr) kit::input::Focus(*view);
}

// At start: the first text field of the page, its long value showing its beginning.
void FormScreen::FocusFirstField() {
  const std::vector<int> order = FocusOrder();
  focus_ = order.empty() ? kTabRow : order.front();
  for (int index : order) {
    if (index >= 0 && form_->items[static_cast<size_t>(index)].kind == Kind::kText) {
      focus_ = index;
      break;
    }
  }
  SelectFocusedField();
  BView* view = focus_ >= 0 ? form_->items[static_cast<size_t>(focus_)].view : form_->tabs;
  if (view != nullptr) kit::input::Focus(*view);
}

// Left and Right on the tab row (and a click on a tab) stop at either end.
void FormScreen::SwitchPage(int step) {
  const int count = static_cast<int>(form_->tab_labels.size());
  if (form_->tabs == nullptr || count == 0) return;
  // Step may be more than one, since a click passes the distance to the tab. With three tabs and
  // the last one shown, a step of 1 clamps back to 2, equals the selection, and nothing is sent.
  const int next = std::clamp(form_->selection + step, 0, count - 1);
  if (next == form_->selection) return;
  kit::input::SelectTab(*form_->tabs, next);
  form_->selection = next;  // the model follows on its window's thread
}

// While the page is hidden behind the size message, only the keys that leave act.
void FormScreen::Press(const Key& key) {
  paged_ = key.command == Command::kNextPage || key.command == Command::kPreviousPage;
  Relayout();
  if (!layout_.fits && key.command != Command::kEscape && key.command != Command::kInterrupt)
    return;
  if (popup_) {
    PressPopup(key);
    return;
  }
  BWindow& window = *form_->window;
  switch (key.command) {
    case Command::kNext:
      MoveFocus(1);
      return;
    case Command::kPrevious:
      MoveFocus(-1);
      return;
    case Command::kNextPage:
      kit::input::KeyPressed(window, kit::input::Key::NextPage);
      return;
    case Command::kPreviousPage:
      kit::input::KeyPressed(window, kit::input::Key::PreviousPage);
      return;
    case Command::kEnter:
      // The focused button, else the default one.
      if (focus_ >= 0 && form_->items[static_cast<size_t>(focus_)].kind == Kind::kButton)
        Activate(focus_);
      else
        kit::input::KeyPressed(window, kit::input::Key::Enter);
      return;
    case Command::kEscape:
      kit::input::KeyPressed(window, kit::input::Key::Escape);
      return;
    case Command::kAbout:
      kit::input::KeyPressed(window, kit::input::Key::F1);
      return;
    case Command::kInterrupt:
      kit::input::CloseRequested(window);
      return;
    default:
      PressOnFocus(key);
  }
}

void FormScreen::PressOnFocus(const Key& key) {
  const bool space = key.command == Command::kChar && key.text == " ";
  // Must be dealt with before the cast below, because kTabRow is no index into the items.
  if (focus_ == kTabRow) {
    if (key.command == Command::kLeft) SwitchPage(-1);
    if (key.command == Command::kRight) SwitchPage(1);
    if (key.command == Command::kDown) MoveFocus(1);
    return;
  }
  const auto index = static_cast<size_t>(focus_);
  switch (form_->items[index].kind) {
    case Kind::kText:
      // Returns at once because EditField handles Up itself; falling through to the last line
      // would move the focus twice.
      EditField(focus_, key);
      return;
    case Kind::kMenu:
      // Down opens the menu here, so it does not move the focus on as it does from a check box or
      // a button.
      if (space || key.command == Command::kDown) OpenMenu(focus_);
      break;
    case Kind::kCheck:
    case Kind::kButton:
      if (space) Activate(focus_);
      if (key.command == Command::kDown) MoveFocus(1);
      break;
  }
  if (key.command == Command::kUp) MoveFocus(-1);
}

void FormScreen::EditField(int index, const Key& key) {
  LineEdit& edit = edits_[static_cast<size_t>(index)];
  bool changed = false;
  if (key.command == Command::kChar) changed = edit.Insert(key.text);
  for (const FieldEdit& entry : kFieldEdits)
    if (entry.command == key.command) changed = (edit.*entry.edit)();
  for (const FieldMove& entry : kFieldMoves)
    if (entry.command == key.command) (edit.*entry.move)();
  if (key.command == Command::kUp) MoveFocus(-1);
  if (key.command == Command::kDown) MoveFocus(1);
  if (key.command == Command::kNewFile) {
    BView* field = form_->items[static_cast<size_t>(index)].view;
    kit::input::NewFileAsked(*static_cast<BTextControl*>(field));
  }
  if (key.command == Command::kSuggestion) {
    const Item& item = form_->items[static_cast<size_t>(index)];
    if (!item.suggestion.empty())
      kit::input::SuggestionTaken(*static_cast<BTextControl*>(item.view));
  }
  if (changed) Edited(index);
}

// The model takes the field's whole text, as it does from a window's entry.
void FormScreen::Edited(int index) {
  Item& item = form_->items[static_cast<size_t>(index)];
  item.text = edits_[static_cast<size_t>(index)].Text();
  kit::input::Edit(*static_cast<BTextControl*>(item.view), item.text);
}

// Pasted text goes into a focused field without its line breaks; it presses nothing.
void FormScreen::Paste(const std::string& text) {
  paged_ = false;
  Relayout();
  if (popup_ || !layout_.fits || focus_ < 0 ||
      form_->items[static_cast<size_t>(focus_)].kind != Kind::kText)
    return;
  if (edits_[static_cast<size_t>(focus_)].Insert(text)) Edited(focus_);
}

void FormScreen::OpenMenu(int index) {
  const Item& item = form_->items[static_cast<size_t>(index)];
  // An empty menu is not opened: the highlight must always be a valid index, and count - 1 would
  // be -1.
  if (item.choices.empty()) return;
  // The highlight starts on the marked choice, or on the first when marked is -1. The mark itself
  // keeps the -1, so no star is drawn then.
  popup_ = Popup{index, item.choices, std::max(0, item.marked), item.marked};
}

void FormScreen::PressPopup(const Key& key) {
  const bool space = key.command == Command::kChar && key.text == " ";
  const int count = static_cast<int>(popup_->choices.size());
  switch (key.command) {
    case Command::kUp:
      popup_->highlight = std::max(0, popup_->highlight - 1);
      break;
    case Command::kDown:
      popup_->highlight = std::min(count - 1, popup_->highlight + 1);
      break;
    case Command::kHome:
    case Command::kPageUp:
      popup_->highlight = 0;
      break;
    case Command::kEnd:
    case Command::kPageDown:
      popup_->highlight = count - 1;
      break;
    case Command::kEnter:
      // Pick clears popup_, so nothing after this call may read the pop-up.
      Pick(popup_->highlight);
      break;
    case Command::kEscape:
    case Command::kNext:
    case Command::kPrevious:
      // Tab only closes the pop-up; the focus stays on the menu field.
      popup_.reset();
      break;
    case Command::kInterrupt:
      popup_.reset();
      kit::input::CloseRequested(*form_->window);
      break;
    case Command::kChar:
      if (space)
        Pick(popup_->highlight);
      else
        HighlightByLetter(key.text);
      break;
    default:
      break;
  }
}

// A letter moves to the next choice that begins with it, going round.
void FormScreen::HighlightByLetter(const std::string& letter) {
  const int count = static_cast<int>(popup_->choices.size());
  const char32_t wanted = Initial(letter);
  // Starting at step 1 tries the current choice last, so repeating a letter cycles. With "A", "C",
  // "cd" and the highlight on 1, "c" goes to 2; pressed again it tries 0, then (2 + 2) % 3 = 1.
  // Without a match the highlight stays.
  for (int step = 1; step <= count; ++step) {
    const int choice = (popup_->highlight + step) % count;
    if (Initial(popup_->choices[static_cast<size_t>(choice)]) == wanted) {
      popup_->highlight = choice;
      return;
    }
  }
}

void FormScreen::Pick(int choice) {
  // Copied before the reset because the item is still needed, while the pop-up has to close
  // whichever way this function returns.
  const Popup popup = *popup_;
  popup_.reset();
  // An item of -1 marks the one-choice pop-up that Click opens with the secondary button; it
  // belongs to no menu.
  if (popup.item < 0) {
    kit::input::AboutRequested();
    return;
  }
  const Item& item = form_->items[static_cast<size_t>(popup.item)];
  if (choice < 0 || choice >= static_cast<int>(item.entries.size())) return;
  // The model marks it on its window's thread and hands back what the field shows then.
  kit::input::Choose(*item.entries[static_cast<size_t>(choice)]);
}

// What a press of Space or a primary click does to a check box or a button.
void FormScreen::Activate(int index) {
  Item& item = form_->items[static_cast<size_t>(index)];
  if (item.kind == Kind::kCheck) {
    kit::input::Toggle(*static_cast<BCheckBox*>(item.view));
    // Flipped at once so that the next drawing shows it; a later Refresh overwrites it with the
    // control's real value.
    item.on = !item.on;  // the model flips its value too, on its window's thread
  } else if (item.kind == Kind::kButton) {
    kit::input::Press(*static_cast<BButton*>(item.view));
  }
}

int FormScreen::ItemAt(int row, int col) const {
  auto inside = [row, col](const Span& span) {
    // The right end is exclusive: col 5 with width 3 covers 5, 6 and 7. A span of width 0, such as
    // the label of an item without one, is never hit.
    return span.width > 0 && span.row == row && col >= span.col && col < span.col + span.width;
  };
  for (size_t i = 0; i < form_->items.size(); ++i) {
    // Items of different pages occupy the same rows, so without this test a click could reach a
    // control on a hidden page.
    if (!Visible(form_->items[i])) continue;
    if (inside(layout_.items[i].field) || inside(layout_.items[i].label))
      return static_cast<int>(i);
  }
  // Callers test the sign only, to tell a hit from a miss.
  return -2;
}

// The wheel (buttons 4 and 5) means nothing on a page.
void FormScreen::Click(int row, int col, int button) {
  paged_ = false;
  Relayout();
  if (!layout_.fits || button > 3) return;
  if (popup_) {
    const Span place = PopupPlace();
    const int choice = row - place.row;
    const bool inside = col >= place.col && col < place.col + place.width && choice >= 0 &&
                        choice < static_cast<int>(popup_->choices.size());
    if (button == 1 && inside)
      Pick(choice);
    else
      popup_.reset();
    return;
  }
  const int index = ItemAt(row, col);
  // A text field's entry keeps the secondary button to itself; its label does not.
  const bool in_field = index >= 0 &&
                        form_->items[static_cast<size_t>(index)].kind == Kind::kText &&
                        col >= layout_.items[static_cast<size_t>(index)].field.col;
  if (button == 3 && !in_field) {
    popup_row_ = row;
    popup_col_ = col;
    popup_ = Popup{-1, {"About " + form_->title + "\u2026"}, 0, -1};
    return;
  }
  if (button != 1) return;
  for (size_t tab = 0; tab < layout_.tabs.size(); ++tab) {
    const Span& span = layout_.tabs[tab];
    if (row != span.row || col < span.col || col >= span.col + span.width) continue;
    Focus(kTabRow, true);
    SwitchPage(static_cast<int>(tab) - form_->selection);
    return;
  }
  if (index < 0) return;
  Focus(index, true);
  const Item& item = form_->items[static_cast<size_t>(index)];
  const Span& field = layout_.items[static_cast<size_t>(index)].field;
  if (item.kind == Kind::kText)
    edits_[static_cast<size_t>(index)].ClickAt(std::max(0, col - field.col));
  else if (item.kind == Kind::kMenu)
    OpenMenu(index);
  else
    Activate(index);
}

// Input may come after a resize the screen has not been drawn in yet.
void FormScreen::Relayout() { layout_ = LayOut(*form_, ScreenCols(), ScreenRows()); }

Cell FormScreen::Draw(const Terminal& terminal) {
  Relayout();
  // Code may have shown another page than the one that held the focus.
  if (focus_ >= 0 && !Visible(form_->items[static_cast<size_t>(focus_)])) FocusFirstField();
  erase();
  if (!layout_.fits) {
    DrawTooSmall(terminal);
    return {0, 0};
  }
  const unsigned panel = terminal.Attributes(Role::kPanel);
  for (int row = 0; row < ScreenRows(); ++row) Fill(row, 0, ScreenCols(), panel);
  Put(layout_.title.row, layout_.title.col, form_->title, terminal.Attributes(Role::kTitle));
  for (size_t tab = 0; tab < layout_.tabs.size(); ++tab) {
    const Span& span = layout_.tabs[tab];
    const bool current = static_cast<int>(tab) == form_->selection;
    const std::string& label = form_->tab_labels[tab];
    unsigned attributes = current ? terminal.Attributes(Role::kTitle) : panel;
    if (current && focus_ == kTabRow) attributes = terminal.Attributes(Role::kFocus);
    Put(span.row, span.col, current ? "[" + label + "]" : " " + label + " ", attributes);
  }
  const int page_top = layout_.rule_row >= 0 ? layout_.rule_row + 1 : layout_.title.row + 1;
  if (layout_.rule_row >= 0) {
    attrset(static_cast<attr_t>(panel));
    mvhline(layout_.rule_row, 0, ACS_HLINE, ScreenCols());
    attrset(A_NORMAL);
  }
  for (int row = page_top; row < layout_.hint_row - 2; ++row)
    Fill(row, 0, ScreenCols(), terminal.Attributes(Role::kPage));
  for (size_t i = 0; i < form_->items.size(); ++i)
    if (Visible(form_->items[i])) DrawItem(terminal, static_cast<int>(i));
  const Item* focused = focus_ >= 0 ? &form_->items[static_cast<size_t>(focus_)] : nullptr;
  Put(layout_.hint_row, 0, HintRow(ScreenCols(), focused), ScreenCols(), panel);
  if (popup_) DrawPopup(terminal);
  return FocusCell();
}

// The message broken to the terminal's width, so that even the smallest one shows it.
void FormScreen::DrawTooSmall(const Terminal& terminal) {
  const std::vector<std::string> lines = Wrap(TooSmall(layout_), ScreenCols());
  for (size_t row = 0; row < lines.size(); ++row)
    Put(static_cast<int>(row), 0, lines[row], terminal.Attributes(Role::kPanel));
}

// Where a screen reader finds the focus: typing's place in a field, inside a check box's
// brackets, the first letter of a menu field, a button or a tab, the highlighted choice.
Cell FormScreen::FocusCell() {
  if (popup_) {
    const Span place = PopupPlace();
    return {place.row + popup_->highlight, place.col + 1};
  }
  if (focus_ == kTabRow) {
    const auto tab = static_cast<size_t>(form_->selection);
    if (tab >= layout_.tabs.size()) return {0, 0};
    return {layout_.tabs[tab].row, layout_.tabs[tab].col + 1};
  }
  const Item& item = form_->items[static_cast<size_t>(focus_)];
  const Span& at = layout_.items[static_cast<size_t>(focus_)].field;
  switch (item.kind) {
    case Kind::kText:
      return {at.row,
              at.col + edits_[static_cast<size_t>(focus_)].Show(TextWidth(item, at)).cursor};
    case Kind::kMenu:
    case Kind::kCheck:
      return {at.row, at.col + 1};
    case Kind::kButton:
      return {at.row, at.col + 3};
  }
  return {at.row, at.col};
}

void FormScreen::DrawItem(const Terminal& terminal, int index) {
  const Item& item = form_->items[static_cast<size_t>(index)];
  const ItemCells& cells = layout_.items[static_cast<size_t>(index)];
  const bool focused = index == focus_;
  const unsigned page = item.page < 0 ? terminal.Attributes(Role::kPanel)
                                      : terminal.Attributes(Role::kPage);
  const unsigned field =
      terminal.Attributes(focused ? Role::kFocus : Role::kField);
  if (cells.label.width > 0) Put(cells.label.row, cells.label.col, item.label, page);
  const Span& at = cells.field;
  switch (item.kind) {
    case Kind::kText:
      DrawText(terminal, index);
      break;
    case Kind::kMenu:
      Put(at.row, at.col, "[", field);
      Put(at.row, at.col + 1, item.shown, at.width - 4, field);
      Put(at.row, at.col + at.width - 3, " v]", field);
      break;
    case Kind::kCheck:
      Put(at.row, at.col, item.on ? "[x]" : "[ ]", field);
      Put(at.row, at.col + 3, " " + item.label, page);
      break;
    case Kind::kButton: {
      const std::string label =
          item.is_default ? "[< " + item.label + " >]" : "[  " + item.label + "  ]";
      const Role role = focused ? Role::kFocus : item.is_default ? Role::kDefault : Role::kField;
      Put(at.row, at.col, label, terminal.Attributes(role));
      break;
    }
  }
}

// The focused field stands out from the others, and a selection in it is drawn over its
// text alone, so that it shows as a selection.
void FormScreen::DrawText(const Terminal& terminal, int index) {
  const Item& item = form_->items[static_cast<size_t>(index)];
  const Span& at = layout_.items[static_cast<size_t>(index)].field;
  const int width = TextWidth(item, at);
  const LineEdit::Shown shown = edits_[static_cast<size_t>(index)].Show(width);
  const bool focused = index == focus_;
  Put(at.row, at.col, shown.text, at.width,
      terminal.Attributes(focused ? Role::kEditing : Role::kField));
  if (focused && shown.selected)
    Put(at.row, at.col, shown.text, CellWidth(shown.text), terminal.Attributes(Role::kSelection));
  if (width < at.width)
    Put(at.row, at.col + at.width - 1, kProblemMark, terminal.Attributes(Role::kTitle));
}

// Returns the inside of the frame, which is what Click, FocusCell and DrawPopup count choices
// from. A widest choice of 8 gives an outer width of 12 and an inner one of 10: the mark, the text
// and a blank.
Span FormScreen::PopupPlace() const {
  int widest = 0;
  for (const std::string& choice : popup_->choices) widest = std::max(widest, CellWidth(choice));
  const int width = widest + 4;
  const int height = static_cast<int>(popup_->choices.size()) + 2;
  int row = popup_row_;
  int col = popup_col_;
  if (popup_->item >= 0) {
    const Span& field = layout_.items[static_cast<size_t>(popup_->item)].field;
    row = field.row + 1;
    col = field.col;
  }
  // Flips the frame above the field when it would run off the bottom. With 24 rows, a field on row
  // 20 and 3 choices, row is 21 and height 5; 26 exceeds 24, so row becomes 15 and the frame ends
  // on 19, just above the field.
  if (row + height > ScreenRows()) row = std::max(0, row - height - 1);
  // Shifts the frame left to stay on screen: 80 columns, a width of 12 and a field at 75 give 68.
  // The inner max keeps the upper bound from going below 0, which clamp does not allow, when the
  // pop-up is wider than the screen.
  col = std::clamp(col, 0, std::max(0, ScreenCols() - width));
  return {row + 1, col + 1, width - 2};
}

void FormScreen::DrawPopup(const Terminal& terminal) {
  const Span place = PopupPlace();
  const int count = static_cast<int>(popup_->choices.size());
  // Undoes the inset of PopupPlace, since Frame is given the outer corner and size.
  Frame(place.row - 1, place.col - 1, count + 2, place.width + 2, terminal.Attributes(Role::kBox));
  for (int i = 0; i < count; ++i) {
    const Role role = i == popup_->highlight ? Role::kFocus : Role::kBox;
    const unsigned attributes = terminal.Attributes(role);
    // The star stays on the choice in force while the highlight moves; the blank on the others
    // keeps the labels in one column.
    const std::string mark = i == popup_->marked ? "*" : " ";
    Put(place.row + i, place.col, mark + popup_->choices[static_cast<size_t>(i)], place.width,
        attributes);
  }
}

}  // namespace kit::text
