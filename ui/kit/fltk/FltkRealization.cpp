#include "ui/kit/fltk/FltkRealization.h"

#include <errno.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tooltip.H>
#include <FL/x.H>

#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/Input.h"
#include "ui/kit/TabOrder.h"
#include "ui/kit/Window.h"
#include "ui/kit/fltk/bindings/AlertDialog.h"
#include "ui/kit/fltk/look/Bevels.h"
#include "ui/kit/fltk/bindings/ContextMenu.h"
#include "ui/kit/fltk/system/Display.h"
#include "ui/kit/fltk/bindings/EntryInput.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/bindings/MenuPopup.h"
#include "ui/kit/fltk/bindings/TreeBuilder.h"
#include "ui/kit/fltk/a11y/BridgeStart.h"

namespace kit::fltk {
namespace {

// FLTK's own width of a scroll bar, at scale 1.
constexpr double kScrollbarUnits = 16;
// How much taller than the text a menu item's mark box is.
constexpr double kMarkAboveTextUnits = 2;

// The realisation whose filter is installed: FLTK's filter is a plain function.
FltkRealization* filtering = nullptr;

// Hands an event to FLTK, taking first what the layer handles beyond FLTK's own: the keys
// a menu field's open menu takes; a close request to one of the layer's windows while an
// alert or a menu holds the input, which FLTK would drop (the model queues it, and the
// window carries it out once the alert is answered); and the page keys and Tab, which act
// on the window whichever of its widgets has the focus. An event that sent the window an
// action whose outcome it decides makes the keys after it wait for that outcome. A held
// key comes here when it goes on.
int Deliver(int event, Fl_Window* window) {
  // Where the focus was moved since the last report is told first: the model must not
  // learn of it only after an action this event sends.
  if (filtering != nullptr) filtering->ReportFocus();
  const uint64_t asked = kit::input::DecisionsAsked();
  int used = 0;
  auto* kit_window = dynamic_cast<KitWindow*>(window);
  const bool held_elsewhere =
      Fl::grab() != nullptr || (Fl::modal() != nullptr && Fl::modal() != window);
  ContextMenu::Follow(event);
  if (MenuPopup::OfferKey(event, window)) {
    used = 1;
  } else if (kit_window != nullptr && event == FL_CLOSE && held_elsewhere) {
    kit_window->RequestClose();
    used = 1;
  } else if (kit_window != nullptr && event == FL_KEYBOARD && !held_elsewhere &&
             (kit_window->OfferPageKey() || kit_window->OfferTabKey())) {
    used = 1;
  } else {
    used = Fl::handle_(event, window);
  }
  if (kit_window != nullptr && filtering != nullptr && kit::input::DecisionsAsked() != asked)
    filtering->Keys().Await(kit_window->Model());
  return used;
}

// Every event FLTK dispatches passes here. Keys may wait (KeyHold); a snoop that must see
// each key as it is typed goes before that.
int Dispatch(int event, Fl_Window* window) {
  if (filtering != nullptr && filtering->Keys().Take(event, window)) return 1;
  return Deliver(event, window);
}

}  // namespace

FltkRealization::FltkRealization() : keys_(Deliver) {}

FltkRealization::~FltkRealization() {
  if (filtering == this) filtering = nullptr;
}

// The loop sleeps until an X event or the doorbell wakes it: there is no timer.
void FltkRealization::Run(bool (*pump)(void* context), void* context) {
  EnableWakeUps();
  pump_ = pump;
  context_ = context;
  for (;;) {
    doorbell_.Answer();
    if (!pump(context)) break;
    WaitOnce();
    ReportFocus();
  }
  pump_ = nullptr;
  context_ = nullptr;
}

void FltkRealization::Wake() { doorbell_.Ring(); }

bool FltkRealization::Shown(BWindow& window) {
  if (!Open()) return false;
  EnableWakeUps();
  Fl_Group::current(nullptr);  // else FLTK would nest the new window in an open group
  const Placement place = PlaceWindow(window.Frame(), scale_, WorkArea());
  if (place.scaled_down) {
    UseScale(place.scale);
    std::fprintf(stderr, "%s: the window is drawn at scale %.2f, the largest at which it fits the screen\n",
                 program_invocation_short_name, place.scale.Factor());
  }
  auto real = std::make_unique<KitWindow>(window, place);
  TreeBuilder(*real, scale_).Build(window);
  std::vector<const BView*> order;
  for (const TabStop& stop : TabOrder(window)) order.push_back(stop.view);
  real->SetTabOrder(std::move(order));
  real->show();
  if (const BView* first = FirstFocus(window))
    if (ViewBinding* binding = real->BindingOf(first)) KitWindow::GiveFocus(*binding->Widget());
  // The field that has the focus at start is ready to be typed over, as one Tab reaches.
  if (auto* entry = dynamic_cast<EntryInput*>(Fl::focus()); entry && entry->window() == real.get())
    entry->SelectAll();
  windows_[&window] = std::move(real);
  return true;
}

// The window's thread is joined and its views are about to be deleted: the widgets go first.
void FltkRealization::Closed(BWindow& window) {
  const auto found = windows_.find(&window);
  if (found == windows_.end()) return;
  keys_.Forget(window, windows_.size() == 1);
  found->second->hide();
  windows_.erase(found);
}

// A view the model gave the focus takes it on screen; a field a page key moved it to then
// holds its whole text selected, as one that Tab reaches does, so that the keys typed next
// replace it.
//
// Where the focus stands after a copy is the model's doing, not the user's, even where FLTK
// moved it by itself: hiding the page that held the focused field hands it to the window's
// first widget that takes it. The copies of one action can arrive over several turns of the
// loop, and a report between them would tell the model that the user chose that widget,
// after (and so over) the focus the action gave in its next copy. So a move the user made
// is told before the copy, and the focus the copy leaves counts as told.
void FltkRealization::Changed(const BView* view, ViewState state) {
  ReportFocus();
  for (const auto& entry : windows_) {
    ViewBinding* binding = entry.second->BindingOf(view);
    if (binding == nullptr) continue;
    binding->Refresh(state);
    if (state.focused && Fl::focus() != binding->Widget() &&
        KitWindow::GiveFocus(*binding->Widget()) && state.focused_by_key)
      if (auto* field = dynamic_cast<EntryInput*>(binding->Widget())) field->SelectAll();
    break;
  }
  reported_focus_ = Fl::focus();
}

int32 FltkRealization::Go(BAlert& alert) {
  if (!Open()) return -1;
  EnableWakeUps();
  AlertDialog dialog(alert);
  keys_.AlertShown([&dialog] { return dialog.Answered(); });
  // The alert's own loop keeps pumping, so that the updates and the alerts handed over
  // meanwhile are served while it is open.
  const int32 answer = dialog.Run([this] {
    doorbell_.Answer();
    if (pump_ != nullptr) pump_(context_);
  });
  // The window that waited for the answer goes on with what it was doing (showing the
  // field the alert is about, say): keys typed from now on wait until it has done so.
  for (const auto& entry : windows_) keys_.Await(entry.second->Model());
  keys_.AlertClosed();
  return answer;
}

Fl_Widget* FltkRealization::WidgetOf(const BView& view) const {
  for (const auto& entry : windows_)
    if (ViewBinding* binding = entry.second->BindingOf(&view)) return binding->Widget();
  return nullptr;
}

KitWindow* FltkRealization::WindowOf(const BWindow& window) const {
  const auto found = windows_.find(&window);
  return found != windows_.end() ? found->second.get() : nullptr;
}


// Where the user moved the focus (a click, Tab) is told to the model. A widget that stands
// for no view (an alert's button) changes nothing: the window keeps its focused view.
void FltkRealization::ReportFocus() {
  Fl_Widget* focus = Fl::focus();
  if (focus == reported_focus_) return;
  reported_focus_ = focus;
  for (const auto& entry : windows_)
    if (BView* view = entry.second->ViewOf(focus)) input::Focus(*view);
}

// As each window's close box would ask it; with no window shown, the application is asked
// to quit.
void FltkRealization::CloseSignalled(void* self) {
  auto& realization = *static_cast<FltkRealization*>(self);
  if (realization.windows_.empty() && be_app != nullptr) be_app->PostMessage(B_QUIT_REQUESTED);
  for (const auto& entry : realization.windows_) entry.second->RequestClose();
}

void FltkRealization::UseScale(Scale scale) {
  scale_ = scale;
  scale_chosen_ = true;
  Fl_Tooltip::font(Font());
  Fl_Tooltip::size(FontSize());
  // A menu sizes the box of its items' radio and check marks by FLTK's normal text size,
  // which at scale 1 stands a little above the editor's text.
  FL_NORMAL_SIZE = FontSize() + scale.Length(kMarkAboveTextUnits);
  UseBevelThickness(scale.Length(1));
  Fl::scrollbar_size(scale.Length(kScrollbarUnits));
}

// A window that gets the keyboard back from another program tells its model. The end of a
// grab (a menu or a drag closing) is no such return, nor a move of the focus inside it.
int FltkRealization::NoteReturnedFocus(void* x_event, void*) {
  const auto& event = *static_cast<const XEvent*>(x_event);
  if (event.type != FocusIn || event.xfocus.mode != NotifyNormal ||
      event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer)
    return 0;
  if (auto* window = dynamic_cast<KitWindow*>(fl_find(event.xfocus.window)))
    kit::input::Activated(window->Model());
  return 0;
}

bool FltkRealization::Open() {
  if (!OpenDisplay()) return false;
  if (!scale_chosen_) UseScale(ScaleOfDesktop());
  if (!bridge_tried_) {
    bridge_tried_ = true;
    bridge_ = a11y::StartBridge();
  }
  return true;
}

void FltkRealization::WaitOnce() {
  if (bridge_ != nullptr)
    bridge_->Wait();
  else
    Fl::wait();
}

void FltkRealization::EnableWakeUps() {
  if (wake_ups_enabled_) return;
  filtering = this;
  Fl::add_system_handler(KeyHold::RedirectStrayKey, nullptr);
  Fl::add_system_handler(NoteReturnedFocus, nullptr);
  Fl::event_dispatch(Dispatch);
  Fl::lock();
  wake_ups_enabled_ = true;
  doorbell_.Arm();
  close_signals_.Install(CloseSignalled, this);
}

}  // namespace kit::fltk

namespace kit::fltk {

// Only FLTK's own widgets ask, and they exist only while FLTK is the realisation.
const Scale& DesktopScale() {
  return dynamic_cast<const FltkRealization&>(TheRealization()).CurrentScale();
}

const Fl_Widget*& TextDragSource() {
  return dynamic_cast<FltkRealization&>(TheRealization()).DragSource();
}

void WaitForInput() { dynamic_cast<FltkRealization&>(TheRealization()).WaitOnce(); }

}  // namespace kit::fltk
