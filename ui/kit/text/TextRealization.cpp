#include "TextRealization.h"

#include <algorithm>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "../Alert.h"
#include "../Application.h"
#include "../Input.h"
#include "../Jobs.h"
#include "../RealizationChoice.h"
#include "../Window.h"

namespace kit::text {

TextRealization::TextRealization() = default;

TextRealization::~TextRealization() = default;

void TextRealization::Run(bool (*pump)(void* context), void* context) {
  pump_ = pump;
  context_ = context;
  for (;;) {
    if (!pump(context)) break;
    ReadHeldKeys();
    Draw();
    WaitAndHandle();
  }
  pump_ = nullptr;
  context_ = nullptr;
}

void TextRealization::Wake() { terminal_.Wake(); }

bool TextRealization::Shown(BWindow& window) {
  if (!terminal_.Open()) {
    terminal_.Close();
    ReportNoScreen();
    return false;
  }
  auto form = Describe(window);
  terminal_.SetColors(form->page_color, form->panel_color);
  forms_.push_back(std::make_unique<FormScreen>(std::move(form)));
  Draw();
  return true;
}

// The window's views are about to be deleted: its screen goes first.
void TextRealization::Closed(BWindow& window) {
  const auto found = std::find_if(forms_.begin(), forms_.end(), [&window](const auto& form) {
    return form->Window() == &window;
  });
  if (found == forms_.end()) return;
  forms_.erase(found);
  awaited_ = 0;  // what its queue still held is dropped with it
  LeaveIfUnused();
  if (terminal_.IsOpen()) Draw();
}

void TextRealization::Changed(const BView* view, ViewState state) {
  for (auto& form : forms_)
    if (form->Refresh(view, state)) return;
}

// The modal wait keeps pumping, as a nested event loop would, so that alerts handed over
// by window threads are served meanwhile.
int32 TextRealization::Go(BAlert& alert) {
  if (!terminal_.Open()) {
    terminal_.Close();
    ReportNoScreen();
    return -1;
  }
  AlertScreen screen(alert);
  alerts_.push_back(&screen);
  while (!screen.Answer()) {
    if (pump_ != nullptr) pump_(context_);
    if (screen.Answer()) break;
    ReadHeldKeys();
    if (screen.Answer()) break;
    Draw();
    WaitAndHandle();
  }
  std::erase(alerts_, &screen);
  // The window that waited for the answer goes on with what it was doing (showing the
  // field an alert is about, say): keys typed from now on wait until it has done so.
  if (!forms_.empty()) Settle(*forms_.back()->Window());
  LeaveIfUnused();
  if (terminal_.IsOpen()) Draw();
  return *screen.Answer();
}

// The window shown last, and over it the alerts, innermost last.
void TextRealization::Draw() {
  if (!terminal_.IsOpen()) return;
  if (!forms_.empty()) {
    forms_.back()->Draw(terminal_);
  } else {
    erase();
  }
  for (AlertScreen* alert : alerts_) alert->Draw(terminal_);
  refresh();
}

void TextRealization::WaitAndHandle() {
  const Arrived arrived = terminal_.Wait(!Holding());
  if (arrived.resized) terminal_.Resize();
  if (arrived.hung_up) {
    for (AlertScreen* alert : alerts_) alert->GiveUp();
    RequestClose();
  }
  if (arrived.close_request) RequestClose();
  if (arrived.input && !Holding()) ReadKeys();
}

// Keys typed ahead wait in the terminal while the window has not yet applied what the
// last key asked of it, so that a Tab after a page key moves through the new page and a
// key after a click acts on what the click changed. An alert takes keys at once: the
// window's thread may be waiting for its answer. Once answered it takes no more, so that
// the keys after the answer go to the window once it has done what the answer led to.
bool TextRealization::Holding() const {
  if (!alerts_.empty()) return alerts_.back()->Answer().has_value();
  return awaited_ > 0;
}

// Once the window has caught up, the keys that waited are read; curses may hold some
// already, which the terminal no longer reports as input.
void TextRealization::ReadHeldKeys() {
  if (terminal_.IsOpen() && !Holding()) ReadKeys();
}

// The application thread learns that the window has applied the action from a job queued
// behind the copies of what that action changed, so those copies are on screen first.
void TextRealization::Settle(BWindow& window) {
  ++awaited_;
  kit::input::Settled(window, [this] {
    if (be_app == nullptr) return;
    Jobs::Post(*be_app, [this] {
      if (awaited_ > 0) --awaited_;
    }, When::kAnyTime);
  });
}

// Escape followed at once by a character is that character typed with Alt, which means
// nothing here; only an Escape on its own (or before a key code, such as the resize curses
// queues) is a close request.
void TextRealization::ReadKeys() {
  wint_t value = 0;
  for (int status; !Holding() && (status = get_wch(&value)) != ERR;) {
    const Key key = Translate(status == KEY_CODE_YES, static_cast<unsigned>(value));
    if (key.command == Command::kEscape && !pasting_) {
      wint_t next = 0;
      const int after = get_wch(&next);
      if (after == OK) continue;
      Handle(key);
      if (after == KEY_CODE_YES) Handle(Translate(true, static_cast<unsigned>(next)));
      continue;
    }
    Handle(key);
  }
}

void TextRealization::Handle(const Key& key) {
  if (key.command == Command::kPasteStart) {
    pasting_ = true;
    pasted_.clear();
    return;
  }
  if (pasting_) {
    if (key.command == Command::kPasteEnd) {
      pasting_ = false;
      if (alerts_.empty() && !forms_.empty()) {
        forms_.back()->Paste(pasted_);
        Settle(*forms_.back()->Window());
      }
    } else if (key.command == Command::kChar) {
      pasted_ += key.text;
    }
    return;
  }
  if (key.command == Command::kMouse) {
    HandleMouse();
  } else if (key.command == Command::kResize) {
    // curses has taken the new size already; the next turn draws in it.
  } else if (!alerts_.empty()) {
    if (key.command == Command::kInterrupt) RequestClose();
    alerts_.back()->Press(key);
  } else if (!forms_.empty()) {
    forms_.back()->Press(key);
    Settle(*forms_.back()->Window());
  }
}

// Only presses are reported; the alert on top takes them, else the window on top.
void TextRealization::HandleMouse() {
  MEVENT event{};
  if (getmouse(&event) != OK) return;
  int button = 0;
  if ((event.bstate & BUTTON1_PRESSED) != 0) button = 1;
  if ((event.bstate & BUTTON2_PRESSED) != 0) button = 2;
  if ((event.bstate & BUTTON3_PRESSED) != 0) button = 3;
  if (button == 0) return;
  if (!alerts_.empty())
    alerts_.back()->Click(event.y, event.x, button);
  else if (!forms_.empty()) {
    forms_.back()->Click(event.y, event.x, button);
    Settle(*forms_.back()->Window());
  }
}

// A close request goes to the window on top, as its close box would send it; while an
// alert is shown, the window carries it out once the alert is answered.
void TextRealization::RequestClose() {
  if (!forms_.empty())
    kit::input::CloseRequested(*forms_.back()->Window());
  else if (be_app != nullptr)
    be_app->PostMessage(B_QUIT_REQUESTED);
}

void TextRealization::LeaveIfUnused() {
  if (forms_.empty() && alerts_.empty()) terminal_.Close();
}

}  // namespace kit::text
