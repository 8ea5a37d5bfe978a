#include "ui/kit/fltk/bindings/KeyHold.h"

#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "ui/kit/fltk/bindings/KitWindow.h"

namespace kit::fltk {

KeyHold::KeyHold(Deliver deliver) : deliver_(deliver), settling_([this] { Schedule(); }) {}

KeyHold::~KeyHold() {
  Fl::remove_timeout(HandOnNext, this);
  Fl::remove_timeout(BoundReached, this);
}

// The layer's windows are the toolkit's own kind; a dialog, an alert and a menu are not.
bool KeyHold::MustWait(const Fl_Window* window) const {
  if (!alerts_.empty()) return alerts_.back()();
  if (!settling_.Waiting() || Fl::grab() != nullptr) return false;
  if (Fl::modal() != nullptr && Fl::modal() != window) return false;
  return dynamic_cast<const KitWindow*>(window) != nullptr;
}

bool KeyHold::Holding() const { return !held_.empty() || MustWait(Target()); }

Fl_Window* KeyHold::Target() {
  return Fl::focus() != nullptr ? Fl::focus()->top_window() : Fl::first_window();
}

// A key that comes while others are held waits behind them, so that none overtakes another.
bool KeyHold::Take(int event, Fl_Window* window) {
  if (event != FL_KEYBOARD || (held_.empty() && !MustWait(window))) return false;
  held_.push_back({Fl::event_key(), Fl::event_original_key(), Fl::event_state(),
                   std::string(Fl::event_text(), static_cast<size_t>(Fl::event_length()))});
  Schedule();
  return true;
}

int KeyHold::RedirectStrayKey(void* x_event, void*) {
  auto& event = *static_cast<XEvent*>(x_event);
  if (event.type != KeyPress && event.type != KeyRelease) return 0;
  if (fl_find(event.xkey.window) != nullptr) return 0;
  Fl_Window* target = Target();
  if (target != nullptr && target->shown()) event.xkey.window = fl_xid(target);
  return 0;
}

void KeyHold::Await(BWindow& window) {
  settling_.Await(window);
  ArmBound();
}

void KeyHold::Forget(const BWindow& window, bool last) {
  if (last) held_.clear();
  settling_.Forget(window);
}

void KeyHold::AlertShown(std::function<bool()> answered) {
  alerts_.push_back(std::move(answered));
  Schedule();
}

void KeyHold::AlertClosed() {
  if (!alerts_.empty()) alerts_.pop_back();
  Schedule();
}

void KeyHold::Schedule() {
  if (scheduled_ || held_.empty() || MustWait(Target())) return;
  scheduled_ = true;
  Fl::add_timeout(0.0, HandOnNext, this);
}

// The key goes to the window that has the focus now: the one it was typed in may have been
// an alert, closed since. FLTK reads the key from its current event, which is put back after.
void KeyHold::HandOnNext(void* self) {
  auto& hold = *static_cast<KeyHold*>(self);
  hold.scheduled_ = false;
  Fl_Window* target = Target();
  if (hold.held_.empty() || hold.MustWait(target)) return;
  HeldKey key = std::move(hold.held_.front());
  hold.held_.pop_front();
  if (target != nullptr) {
    const int saved_key = Fl::e_keysym;
    const int saved_original = Fl::e_original_keysym;
    const int saved_state = Fl::e_state;
    char* const saved_text = Fl::e_text;
    const int saved_length = Fl::e_length;
    Fl::e_keysym = key.key;
    Fl::e_original_keysym = key.original_key;
    Fl::e_state = key.state;
    Fl::e_text = key.text.data();
    Fl::e_length = static_cast<int>(key.text.size());
    hold.deliver_(FL_KEYBOARD, target);
    Fl::e_keysym = saved_key;
    Fl::e_original_keysym = saved_original;
    Fl::e_state = saved_state;
    Fl::e_text = saved_text;
    Fl::e_length = saved_length;
  }
  hold.Schedule();
}

// Measured from the latest wait. While an alert, a dialog or a menu holds the input, the
// window may be waiting for the user (an alert's answer), or its answer cannot be taken
// until that loop ends: the bound waits too.
void KeyHold::ArmBound() {
  Fl::remove_timeout(BoundReached, this);
  Fl::add_timeout(kit::Settling::kBoundMs / 1000.0, BoundReached, this);
}

void KeyHold::BoundReached(void* self) {
  auto& hold = *static_cast<KeyHold*>(self);
  if (!hold.settling_.Waiting()) return;
  const bool input_held = Fl::modal() != nullptr || Fl::grab() != nullptr;
  if (!hold.alerts_.empty() || input_held || hold.settling_.MsToBound() > 0) {
    hold.ArmBound();
    return;
  }
  hold.settling_.GiveUp();
}

}  // namespace kit::fltk
