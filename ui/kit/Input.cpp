#include "ui/kit/Input.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <optional>
#include <utility>
#include <string>

#include "ui/kit/Application.h"
#include "ui/kit/Button.h"
#include "ui/kit/ChangeNotice.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/DroppedPath.h"
#include "ui/kit/FileChoice.h"
#include "ui/kit/Jobs.h"
#include "ui/kit/Menu.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TabView.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/Window.h"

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
    ChangeNotice::Quiet quiet(*control.Window());
    control.SetText(text.c_str());
  }
  if (text != control.Text()) ChangeNotice::Send(control);
}

std::optional<BMessage> MessageOf(const BMessage* message) {
  if (message == nullptr) return std::nullopt;
  return *message;
}

// Replaces the text as ReplaceText does; the control's modification message when the text
// changed.
std::optional<BMessage> Modified(BTextControl& control, std::string text, bool shown) {
  const std::string before = control.Text();
  ReplaceText(control, std::move(text), shown);
  if (before == control.Text()) return std::nullopt;
  return MessageOf(control.ModificationMessage());
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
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
  if (BTextControl* field = FirstView<BTextControl>(*page, navigable)) {
    ChangeNotice::ByKey by_key(window);
    field->MakeFocus(true);
  }
}

// What an action does to the views, on the window's thread; it returns the message the
// action causes, if any.
using Change = std::function<std::optional<BMessage>()>;

std::atomic<uint64_t> decisions_asked{0};

// Whether the window decides what an action leads to, or the widget already shows it.
enum class Outcome { kDecided, kShown };

}  // namespace

// The window's side of input: its queue, its lock, its tree and its dispatch.
struct InputAccess {
  static void Deliver(BWindow& window, const BView* target, Change change, Applied applied,
                      Outcome outcome) {
    if (outcome == Outcome::kDecided) ++decisions_asked;
    BWindow* const into = &window;
    Jobs::Post(window, [into, target, change = std::move(change), applied = std::move(applied)] {
      into->Lock();
      std::optional<BMessage> caused;
      const bool held = target == nullptr || into->Holds(target);
      if (held) caused = change();
      if (held && applied) applied();
      if (caused) Jobs::Dispatch(*into, *caused);
      into->Unlock();
    });
  }
};

namespace {

// The view's window is fixed while it is shown, so reading it here is safe.
void Deliver(BView& target, Change change, Applied applied,
             Outcome outcome = Outcome::kDecided) {
  if (BWindow* window = target.Window())
    InputAccess::Deliver(*window, &target, std::move(change), std::move(applied), outcome);
}

void Deliver(BWindow& window, Change change, Applied applied,
             Outcome outcome = Outcome::kDecided) {
  InputAccess::Deliver(window, nullptr, std::move(change), std::move(applied), outcome);
}

}  // namespace

void Press(BButton& button, Applied applied) {
  Deliver(button, [&button] { return MessageOf(button.Message()); }, std::move(applied));
}

// The widget already shows its new mark.
void Toggle(BCheckBox& box, Applied applied) {
  Deliver(box, [&box] {
    ChangeNotice::Quiet quiet(*box.Window());
    box.SetValue(box.Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
    return MessageOf(box.Message());
  }, std::move(applied));
}

// The field's shown label follows from the model's marks, so the screen is told.
void Choose(BMenuItem& item, Applied applied) {
  BMenu* menu = item.Menu();
  BMenuField* field = menu != nullptr ? menu->Field() : nullptr;
  if (field == nullptr) return;
  Deliver(*field, [&item, menu] {
    if (menu->IsLabelFromMarked()) item.SetMarked(true);
    return MessageOf(item.Message());
  }, std::move(applied));
}

// The entry already shows what was typed; only a text that lost its line breaks differs.
void Edit(BTextControl& control, std::string_view text, Applied applied) {
  Deliver(control, [&control, typed = std::string(text)] {
    return Modified(control, typed, true);
  }, std::move(applied), Outcome::kShown);
}

void Type(BTextControl& control, std::string_view text, Applied applied) {
  Deliver(control, [&control, typed = std::string(text)] {
    return Modified(control, control.Text() + typed, true);
  }, std::move(applied), Outcome::kShown);
}

void Drop(BTextControl& control, std::string_view payload, Applied applied) {
  Deliver(control, [&control, dropped = std::string(payload)] {
    if (!control.HoldsPath()) return std::optional<BMessage>();
    if (std::optional<std::string> path = DroppedPath(dropped, HostName()))
      return Modified(control, std::move(*path), false);
    return std::optional<BMessage>();
  }, std::move(applied));
}

void FileChosen(BTextControl& control, std::string_view path, Applied applied) {
  Deliver(control, [&control, chosen = std::string(path)] {
    if (control.HoldsPath() && !chosen.empty())
      return Modified(control, ChosenText(chosen, control.Text(), RelativeBase()), false);
    return std::optional<BMessage>();
  }, std::move(applied));
}

namespace {

// Records the request in the field and sends the offer's message, if the field has one.
std::optional<BMessage> RequestNewFile(BTextControl& control, kit::NewFileRequest request) {
  const NewFileOffer* offer = control.NewFileOffered();
  if (offer == nullptr || request.path.empty()) return std::nullopt;
  control.SetNewFileRequest(std::move(request));
  return BMessage(offer->what);
}

}  // namespace

void NewFileChosen(BTextControl& control, std::string_view path, Applied applied) {
  Deliver(control, [&control, chosen = std::string(path)] {
    return RequestNewFile(control, {chosen, true});
  }, std::move(applied));
}

void NewFileAsked(BTextControl& control, Applied applied) {
  Deliver(control, [&control] {
    const NewFileOffer* offer = control.NewFileOffered();
    if (offer == nullptr) return std::optional<BMessage>();
    return RequestNewFile(
        control, {NewFilePath(control.Text(), RelativeBase(), offer->suggested_name), false});
  }, std::move(applied));
}

void SuggestionTaken(BTextControl& control, Applied applied) {
  Deliver(control, [&control] {
    if (control.Suggestion()[0] == '\0') return std::optional<BMessage>();
    return MessageOf(control.SuggestionMessage());
  }, std::move(applied));
}

void SelectTab(BTabView& tabs, int32 index, Applied applied) {
  Deliver(tabs, [&tabs, index] {
    ChangeNotice::Quiet quiet(*tabs.Window());
    tabs.Select(index);
    return std::optional<BMessage>();
  }, std::move(applied));
}

// The screen already shows the focus where the user put it.
void Focus(BView& view, Applied applied) {
  Deliver(view, [&view] {
    ChangeNotice::Quiet quiet(*view.Window());
    view.MakeFocus(true);
    return std::optional<BMessage>();
  }, std::move(applied), Outcome::kShown);
}

void KeyPressed(BWindow& window, Key key, Applied applied) {
  switch (key) {
    case Key::Enter:
      Deliver(window, [&window] {
        BButton* button = window.DefaultButton();
        return button != nullptr ? MessageOf(button->Message()) : std::nullopt;
      }, std::move(applied));
      break;
    case Key::Escape:
      CloseRequested(window, std::move(applied));
      break;
    case Key::F1:
      AboutRequested();
      if (applied) applied();
      break;
    case Key::NextPage:
    case Key::PreviousPage:
      Deliver(window, [&window, key] {
        TurnPage(window, key == Key::NextPage ? 1 : -1);
        return std::optional<BMessage>();
      }, std::move(applied));
      break;
  }
}

void CloseRequested(BWindow& window, Applied applied) {
  Deliver(window, [] { return std::optional<BMessage>(BMessage(B_QUIT_REQUESTED)); },
          std::move(applied));
}

void Activated(BWindow& window, Applied applied) {
  Deliver(window, [] { return std::optional<BMessage>(BMessage(B_WINDOW_ACTIVATED)); },
          std::move(applied), Outcome::kShown);
}

void Settled(BWindow& window, Applied applied) {
  Deliver(window, [] { return std::optional<BMessage>(); }, std::move(applied),
          Outcome::kShown);
}

void AboutRequested() {
  ++decisions_asked;
  if (be_app != nullptr) be_app->PostMessage(B_ABOUT_REQUESTED);
}

uint64_t DecisionsAsked() { return decisions_asked; }

}  // namespace kit::input
