#include "Input.h"

#include <string>

#include "Application.h"
#include "Button.h"
#include "ChangeNotice.h"
#include "CheckBox.h"
#include "Menu.h"
#include "MenuField.h"
#include "TabView.h"
#include "TextControl.h"
#include "Window.h"

namespace kit::input {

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
  std::string typed(text);
  {
    ChangeNotice::Quiet quiet;
    control.SetText(typed.c_str());
  }
  if (typed != control.Text()) ChangeNotice::Send(control);
}

void SelectTab(BTabView& tabs, int32 index) {
  ChangeNotice::Quiet quiet;
  tabs.Select(index);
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
  }
}

void CloseRequested(BWindow& window) { window.PostMessage(B_QUIT_REQUESTED); }

void AboutRequested() {
  if (be_app != nullptr) be_app->PostMessage(B_ABOUT_REQUESTED);
}

}  // namespace kit::input
