#include "ui/kit/fltk/bindings/EntryInput.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include "ui/kit/FileChoice.h"
#include "ui/kit/Input.h"
#include "ui/kit/LineBreaks.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/fltk/look/Bevels.h"
#include "ui/kit/fltk/bindings/ContextMenu.h"
#include "ui/kit/fltk/bindings/ContextMenuKey.h"
#include "ui/kit/fltk/system/FileDialog.h"
#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/look/LiteralLabel.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/look/TooltipText.h"

namespace kit::fltk {
namespace {


bool IsDropEvent(int event) {
  return event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_LEAVE ||
         event == FL_DND_RELEASE;
}

// The key with Ctrl alone, as the path fields' own shortcuts are.
bool IsCtrlKey(int key) {
  return Fl::event_state(FL_CTRL | FL_ALT | FL_META | FL_SHIFT) == FL_CTRL &&
         Fl::event_key() == key;
}

Fl_Menu_Item Item(const char* label, int shortcut, bool active, int flags = 0) {
  return {label, shortcut, nullptr, nullptr, flags | (active ? 0 : FL_MENU_INACTIVE),
          static_cast<uchar>(LiteralLabel()), Font(), FontSize(), FL_FOREGROUND_COLOR};
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

}  // namespace

EntryInput::EntryInput(int x, int y, int w, int h, BTextControl& control)
    : Fl_Input(x, y, w, h), control_(control) {
  box(EntryBox());
}

int EntryInput::handle(int event) {
  // A drop back onto the entry a drag started from moves the text as FLTK's input does;
  // any other entry takes it as a dropped path or refuses it.
  if (IsDropEvent(event) && TextDragSource() != this) return HandleDrop(event);
  switch (event) {
    case FL_PASTE:
      if (dropping_) {
        dropping_ = false;
        kit::input::Drop(control_, std::string_view(Fl::event_text(), Fl::event_length()));
        return 1;
      }
      return Paste();
    case FL_FOCUS:
      return TakeFocus();
    case FL_ENTER:
      OfferWholeText();
      break;
    case FL_LEAVE:
      OfferReason();
      break;
    case FL_PUSH:
      if (Fl::event_button() == FL_RIGHT_MOUSE) {
        take_focus();
        ShowMenu(Fl::event_x(), Fl::event_y());
        return 1;
      }
      break;
    case FL_DRAG: {
      // FLTK may start a drag of the selected text here and run it to its end.
      const Fl_Widget* outer = TextDragSource();
      TextDragSource() = this;
      const int used = Fl_Input::handle(event);
      TextDragSource() = outer;
      return used;
    }
    case FL_KEYBOARD: {
      const int key = Fl::event_key();
      // Enter is left to the window, which presses its default button.
      if (key == FL_Enter || key == FL_KP_Enter) return 0;
      if (IsContextMenuKey()) {
        ShowMenu(x(), y() + h());
        return 1;
      }
      if (control_.HoldsPath() && IsCtrlKey('o')) {
        ChooseFile();
        return 1;
      }
      if (control_.NewFileOffered() != nullptr && IsCtrlKey('n')) {
        CreateNewFile();
        return 1;
      }
      const char* typed = Fl::event_text();
      if (typed != nullptr && HasLineBreak(std::string_view(typed, Fl::event_length()))) return 1;
      break;
    }
    default:
      break;
  }
  return Fl_Input::handle(event);
}

// FLTK draws its caret only in the focused entry, two pixels wide whatever the scale and
// over the first column of the character after it. It is left out of FLTK's drawing (which
// reads the focus from Fl::focus_ alone) and drawn here instead. Each drawing is whole, so
// that FLTK's partial updates, which know only their own caret, leave no trace of this one.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3,
              "the caret relies on FLTK 1.3 drawing the caret only where Fl::focus_ points");
void EntryInput::draw() {
  const bool caret = Fl::focus() == this && position() == mark() && !readonly();
  clear_damage(static_cast<uchar>(damage() | FL_DAMAGE_ALL));
  if (!caret) {
    Fl_Input::draw();
  } else {
    Fl::focus_ = nullptr;
    Fl_Input::draw();
    Fl::focus_ = this;
    DrawCaret();
  }
  if (!problem_.empty()) DrawProblemMark();
}

// A warning sign inside the right end, as tall as the text: a dark triangle with a light
// exclamation mark cut out of it, on the entry's own ground, so its shape tells without its
// colour. Text running under it is covered.
void EntryInput::DrawProblemMark() {
  const Fl_Boxtype frame = box();
  const int inner_h = h() - Fl::box_dh(frame);
  const int unit = DesktopScale().Length(1);
  const int size = std::max(5, inner_h - 2 * unit);
  const int right = x() + w() - Fl::box_dx(frame) - unit;
  const int left = right - size;
  const int top = y() + Fl::box_dy(frame) + (inner_h - size) / 2;
  fl_push_clip(x() + Fl::box_dx(frame), y() + Fl::box_dy(frame), w() - Fl::box_dw(frame),
               inner_h);
  fl_color(color());
  fl_rectf(left - unit, y() + Fl::box_dy(frame), size + 2 * unit, inner_h);
  fl_color(fl_rgb_color(150, 20, 20));
  fl_polygon(left, top + size, left + size / 2, top, left + size, top + size);
  const int bar = std::max(1, size / 6);
  const int middle = left + size / 2 - bar / 2;
  fl_color(FL_WHITE);
  fl_rectf(middle, top + size * 3 / 8, bar, size * 5 / 16);
  fl_rectf(middle, top + size * 3 / 4, bar, bar);
  fl_pop_clip();
}

void EntryInput::SetProblem(const std::string& reason) {
  if (reason == problem_) return;
  problem_ = reason;
  OfferReason();
  redraw();
}

void EntryInput::SetSuggestion(const std::string& label) { suggestion_ = label; }

void EntryInput::OfferReason() {
  if (problem_.empty())
    tooltip(nullptr);
  else
    copy_tooltip(TooltipText(problem_).c_str());
}

// FLTK starts the text one pixel inside the box's inner edge, moved left by its scroll.
void EntryInput::DrawCaret() {
  const Fl_Boxtype frame = box();
  const int margin = Fl::box_dx(frame) - Fl::box_dx(FL_DOWN_BOX);
  const int left = x() + Fl::box_dx(frame);
  const int top = y() + Fl::box_dy(frame);
  const int height = h() - Fl::box_dh(frame);
  fl_font(textfont(), textsize());
  const int before = static_cast<int>(fl_width(value(), position()) + 0.5);
  const int width = DesktopScale().Length(1);
  const int at = left + 1 - xscroll() + before - width;
  const int line = std::min(height, fl_height());
  fl_push_clip(left - margin, top, w() - Fl::box_dw(frame) + 2 * margin, height);
  fl_color(cursor_color());
  fl_rectf(at, top + (height - line) / 2, width, line);
  fl_pop_clip();
}

// Focus that Tab, Shift+Tab or a page key brought selects the whole text, so typing
// replaces it, and shows its beginning. A click leaves the cursor where it points, and the
// focus the editor moves (to a refused value's field) or a window that comes back keeps
// the cursor where it was.
int EntryInput::TakeFocus() {
  const int used = Fl_Input::handle(FL_FOCUS);
  const int cause = Fl::event();
  const int key = Fl::event_key();
  const bool by_key = key == FL_Tab || key == FL_Page_Down || key == FL_Page_Up;
  if (by_key && cause != FL_PUSH && cause != FL_FOCUS && !IsDropEvent(cause)) SelectAll();
  return used;
}

void EntryInput::SelectAll() { position(0, size()); }

// A text without line breaks (every text the model holds) goes in without a copy of its own.
void EntryInput::SetText(std::string_view text) {
  if (!HasLineBreak(text)) {
    value(text.data(), static_cast<int>(text.size()));
    return;
  }
  const std::string kept = WithoutLineBreaks(text);
  value(kept.data(), static_cast<int>(kept.size()));
}

// FLTK draws the text a few pixels inside the box's edges; what is wider is cut.
void EntryInput::OfferWholeText() {
  constexpr int kTextMargins = 6;
  fl_font(textfont(), textsize());
  const bool cut = fl_width(value(), size()) > w() - Fl::box_dw(box()) - kTextMargins;
  const std::string reason = problem_.empty() ? "" : problem_ + "\n";
  if (cut)
    copy_tooltip(TooltipText(reason + value()).c_str());
  else
    OfferReason();
}

// The paste is used up even when nothing of it is inserted, as FLTK's own input does.
int EntryInput::Paste() {
  const char* text = Fl::event_text();
  if (readonly() || text == nullptr) return 1;
  const std::string kept = WithoutLineBreaks(std::string_view(text, Fl::event_length()));
  if (kept.empty()) return 1;
  return replace(position(), mark(), kept.data(), static_cast<int>(kept.size()));
}

// Only a path field takes drops, and it takes the whole field: the cursor stays where it
// is while the drag passes over it. What was dropped arrives in the next FL_PASTE. FLTK
// offers drops even while a modal window (an alert, the file dialog) is shown over this
// one; they are refused then, as a click would be.
int EntryInput::HandleDrop(int event) {
  if (!control_.HoldsPath() || readonly()) return 0;
  if (Fl::modal() != nullptr && Fl::modal() != top_window()) return 0;
  if (event == FL_DND_RELEASE) {
    dropping_ = true;
    take_focus();
  }
  return 1;
}

// A path field's menu starts with its file items; the new file's and the suggestion's are
// there only when the field offers them.
void EntryInput::ShowMenu(int x, int y) {
  const bool path = control_.HoldsPath();
  const kit::NewFileOffer* offer = control_.NewFileOffered();
  const bool suggested = !suggestion_.empty();
  const bool selected = position() != mark();
  const Fl_Menu_Item items[] = {
      Item("Choose File\u2026", FL_CTRL + 'o', true,
           offer != nullptr || suggested ? 0 : FL_MENU_DIVIDER),
      Item(offer != nullptr ? offer->label.c_str() : "", FL_CTRL + 'n', true,
           offer == nullptr ? FL_MENU_INVISIBLE : suggested ? 0 : FL_MENU_DIVIDER),
      Item(suggestion_.c_str(), 0, true, suggested ? FL_MENU_DIVIDER : FL_MENU_INVISIBLE),
      Item("Cut", FL_CTRL + 'x', selected && !readonly()),
      Item("Copy", FL_CTRL + 'c', selected),
      Item("Paste", FL_CTRL + 'v', !readonly()),
      Item("Select All", FL_CTRL + 'a', size() > 0),
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0}};
  const Fl_Menu_Item* first = path ? &items[0] : &items[3];
  const Fl_Menu_Item* picked = ContextMenu::Run(first, x, y, *this);
  if (picked == nullptr) return;
  switch (picked - items) {
    case 0:
      ChooseFile();
      break;
    case 1:
      CreateNewFile();
      break;
    case 2:
      kit::input::SuggestionTaken(control_);
      break;
    case 3:
      copy(1);
      cut();
      break;
    case 4:
      copy(1);
      break;
    case 5:
      Fl::paste(*this, 1);
      break;
    case 6:
      SelectAll();
      break;
    default:
      break;
  }
}

// The dialog starts where the field's file is, as the entry shows it (a relative path
// counting from the application's base folder), with that file selected; the model decides
// how the chosen file is written into the field.
void EntryInput::ChooseFile() {
  const std::string base = RelativeBase();
  const std::string folder = ChooserFolder(value(), base, HomeFolder());
  const std::string selected = ChooserFile(value(), base);
  if (const std::optional<std::string> picked = PickFile(control_.Label(), folder, selected))
    kit::input::FileChosen(control_, *picked);
}

// The save dialog proposes the field's own name while no file has it; the window makes the
// file and decides what the field then holds.
void EntryInput::CreateNewFile() {
  const kit::NewFileOffer* offer = control_.NewFileOffered();
  const std::string base = RelativeBase();
  const std::string folder = ChooserFolder(value(), base, HomeFolder());
  const std::string name = NewFileName(value(), base, offer->suggested_name);
  if (const std::optional<std::string> picked = PickNewFile(offer->label.c_str(), folder, name))
    kit::input::NewFileChosen(control_, *picked);
}

}  // namespace kit::fltk
