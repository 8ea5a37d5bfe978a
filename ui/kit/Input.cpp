#include "Input.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "Application.h"
#include "Button.h"
#include "ChangeNotice.h"
#include "CheckBox.h"
#include "DroppedPath.h"
#include "FileChoice.h"
#include "Menu.h"
#include "MenuField.h"
#include "TabView.h"
#include "TextControl.h"
#include "Window.h"

namespace kit::input {
namespace {

// The one way user input changes a text control's text. `shown` says whether the entry
// already shows `text` (typing) or must be told (a drop, a dialog); either way it ends up
// showing what the model kept. Zero bytes are dropped here: the model's text ends at its
// first one, so keeping them would save less than the field showed.
void ReplaceText(BTextControl& control, std::string text, bool shown) {
  std::erase(text, '\0');
  if (!shown) {
    control.SetText(text.c_str());
    return;
  }
  {
    ChangeNotice::Quiet quiet;
    control.SetText(text.c_str());
  }
  if (text != control.Text()) ChangeNotice::Send(control);
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string WorkingDirectory() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

// Depth first, the root included: the first view of type T for which `wanted` holds.
template <class T, class Wanted>
T* FirstView(BView& root, const Wanted& wanted) {
  if (auto* view = dynamic_cast<T*>(&root); view != nullptr && wanted(*view)) return view;
  for (int32 i = 0; i < root.CountChildren(); ++i)
    if (T* found = FirstView<T>(*root.ChildAt(i), wanted)) return found;
  return nullptr;
}

// The tab view that holds the focus, else the window's first one.
BTabView* PageTabs(BWindow& window) {
  BTabView* first = nullptr;
  for (BView* view = window.CurrentFocus(); view != nullptr; view = view->Parent())
    if (auto* tabs = dynamic_cast<BTabView*>(view)) return tabs;
  for (int32 i = 0; first == nullptr && i < window.CountChildren(); ++i)
    first = FirstView<BTabView>(*window.ChildAt(i), [](const BTabView&) { return true; });
  return first;
}

void TurnPage(BWindow& window, int32 step) {
  BTabView* tabs = PageTabs(window);
  if (tabs == nullptr || tabs->CountTabs() == 0) return;
  const int32 count = tabs->CountTabs();
  const int32 index = ((tabs->Selection() + step) % count + count) % count;
  tabs->Select(index);
  BView* page = tabs->TabAt(index)->View();
  if (page == nullptr) return;
  auto navigable = [](const BTextControl& field) { return (field.Flags() & B_NAVIGABLE) != 0; };
  if (BTextControl* field = FirstView<BTextControl>(*page, navigable)) field->MakeFocus(true);
}

}  // namespace

void Press(BButton& button) { button.Invoke(); }

void Toggle(BCheckBox& box) {
  {
    ChangeNotice::Quiet quiet;
    box.SetValue(box.Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
  }
  box.Invoke();
}

// The field's shown label follows from the model's marks, so the screen is told.
void Choose(BMenuItem& item) {
  BMenu* menu = item.Menu();
  if (menu == nullptr) return;
  if (menu->IsLabelFromMarked()) item.SetMarked(true);
  BMenuField* field = menu->Field();
  BWindow* window = field != nullptr ? field->Window() : nullptr;
  if (window != nullptr && item.Message() != nullptr) window->PostMessage(item.Message());
}

// The entry already shows what was typed; only a text that lost its line breaks differs.
void Edit(BTextControl& control, std::string_view text) {
  ReplaceText(control, std::string(text), true);
}

void Drop(BTextControl& control, std::string_view payload) {
  if (!control.HoldsPath()) return;
  if (std::optional<std::string> path = DroppedPath(payload, HostName()))
    ReplaceText(control, std::move(*path), false);
}

void FileChosen(BTextControl& control, std::string_view path) {
  if (!control.HoldsPath() || path.empty()) return;
  ReplaceText(control, ChosenText(path, control.Text(), WorkingDirectory()), false);
}

void SelectTab(BTabView& tabs, int32 index) {
  ChangeNotice::Quiet quiet;
  tabs.Select(index);
}

// The screen already shows the focus where the user put it.
void Focus(BView& view) {
  ChangeNotice::Quiet quiet;
  view.MakeFocus(true);
}

void KeyPressed(BWindow& window, Key key) {
  switch (key) {
    case Key::Enter:
      if (BButton* button = window.DefaultButton()) Press(*button);
      break;
    case Key::Escape:
      CloseRequested(window);
      break;
    case Key::F1:
      AboutRequested();
      break;
    case Key::NextPage:
      TurnPage(window, 1);
      break;
    case Key::PreviousPage:
      TurnPage(window, -1);
      break;
  }
}

void CloseRequested(BWindow& window) { window.PostMessage(B_QUIT_REQUESTED); }

void AboutRequested() {
  if (be_app != nullptr) be_app->PostMessage(B_ABOUT_REQUESTED);
}

}  // namespace kit::input
