#include "ui/kit/text/TextRealization.h"

#include <errno.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/Input.h"
#include "ui/kit/NoScreen.h"
#include "ui/kit/Window.h"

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

// A terminal that refuses says why; one curses cannot start on is reported as having no
// screen, as the window reports a display that does not open.
bool TextRealization::Open() {
  if (terminal_.IsOpen()) return true;
  if (terminal_.Open()) {
    parser_.Describe(terminal_.Keys());
    parser_.ReadLocaleCharset(!terminal_.Utf8());
    return true;
  }
  terminal_.Close();
  if (terminal_.Refusal().empty())
    ReportNoScreen();
  else
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, terminal_.Refusal().c_str());
  return false;
}

bool TextRealization::Shown(BWindow& window) {
  if (!Open()) return false;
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
  settling_.Forget(window);  // what its queue still held is dropped with it
  forms_.erase(found);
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
  if (!Open()) return -1;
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
  // The loop this one is nested in may have work whose wake-up this loop took from the
  // pipe: it turns once more before it waits.
  terminal_.Wake();
  return *screen.Answer();
}

// The window shown last, and over it the alerts, innermost last; the cursor on the focus
// of what is on top.
void TextRealization::Draw() {
  if (!terminal_.IsOpen()) return;
  std::optional<Cell> cursor;
  if (!forms_.empty()) {
    cursor = forms_.back()->Draw(terminal_);
  } else {
    erase();
  }
  for (AlertScreen* alert : alerts_) cursor = alert->Draw(terminal_);
  terminal_.PlaceCursor(cursor);
  refresh();
}

// Waits for input, a wake-up or a signal; while the parser holds the start of something
// (an Escape, a sequence, a paste) only as long as it may wait for the rest.
void TextRealization::WaitAndHandle() {
  const bool watch = !Holding();
  const Arrived arrived = terminal_.Wait(watch, watch ? InputTimeout() : SettleTimeout());
  if (!watch && SettleTimeout() == 0) settling_.GiveUp();
  if (arrived.resized) terminal_.Resize();
  if (arrived.suspend) Suspend();
  if (arrived.continued) terminal_.Resume();
  if (arrived.hung_up) HangUp();
  if (arrived.close_request) RequestClose();
  if (!watch) return;
  if (arrived.input) {
    std::string bytes;
    if (!terminal_.Read(bytes)) HangUp();
    parser_.Feed(bytes);
    last_input_ = std::chrono::steady_clock::now();
  } else if (parser_.Waiting() != InputParser::Wait::kNone && InputTimeout() == 0) {
    parser_.Flush();
  }
  ReadKeys();
}

// Milliseconds until what the parser holds is taken as it is; -1 with nothing held.
int TextRealization::InputTimeout() const {
  const int wait = parser_.Patience();
  if (wait < 0) return -1;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - last_input_);
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait - waited.count()));
}

// Keys typed ahead wait in the terminal while the window has not yet applied what the
// last key asked of it, so that a Tab after a page key moves through the new page and a
// key after a click acts on what the click changed. An alert takes keys at once: the
// window's thread may be waiting for its answer. Once answered it takes no more, so that
// the keys after the answer go to the window once it has done what the answer led to.
bool TextRealization::Holding() const {
  if (!alerts_.empty()) return alerts_.back()->Answer().has_value();
  return settling_.Waiting();
}

// Once the window has caught up, the keys that waited are read; the parser may hold some
// already, which the terminal no longer reports as input.
void TextRealization::ReadHeldKeys() {
  if (terminal_.IsOpen() && !Holding()) ReadKeys();
}

// The application thread learns that the window has applied the action from a job queued
// behind the copies of what that action changed, so those copies are on screen first.
void TextRealization::Settle(BWindow& window) { settling_.Await(window); }

// Keys held for the window wait at most the safety net's bound (Settling.h); while an alert
// is shown its own answer holds them, which the user gives.
int TextRealization::SettleTimeout() const {
  return alerts_.empty() ? settling_.MsToBound() : -1;
}

void TextRealization::ReadKeys() {
  while (!Holding()) {
    const std::optional<Input> input = parser_.Next();
    if (!input) break;
    Handle(*input);
  }
}

void TextRealization::Handle(const Input& input) {
  if (input.type == Input::Type::kMouse) {
    HandleMouse(input);
    return;
  }
  if (input.type == Input::Type::kPaste) {
    if (alerts_.empty() && !forms_.empty()) {
      forms_.back()->Paste(input.text);
      Settle(*forms_.back()->Window());
    }
    return;
  }
  const Key key = Translate(input);
  if (key.command == Command::kNone) return;
  if (key.command == Command::kSuspend) {
    Suspend();
  } else if (!alerts_.empty()) {
    if (key.command == Command::kInterrupt) RequestClose();
    alerts_.back()->Press(key);
  } else if (!forms_.empty()) {
    forms_.back()->Press(key);
    Settle(*forms_.back()->Window());
  }
}

void TextRealization::Suspend() {
  terminal_.Suspend();
  Draw();
}

// Presses only; the alert on top takes them, else the window on top.
void TextRealization::HandleMouse(const Input& input) {
  if (!alerts_.empty()) {
    alerts_.back()->Click(input.row, input.col, input.button);
  } else if (!forms_.empty()) {
    forms_.back()->Click(input.row, input.col, input.button);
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

// The terminal is gone: each alert takes its default answer, and the window is asked to close.
void TextRealization::HangUp() {
  for (AlertScreen* alert : alerts_) alert->GiveUp();
  RequestClose();
}

void TextRealization::LeaveIfUnused() {
  if (forms_.empty() && alerts_.empty()) terminal_.Close();
}

}  // namespace kit::text
