#include "ui/kit/fltk/bindings/KitWindow.h"

#include <errno.h>

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Item.H>

#include <string>

#include "ui/kit/Button.h"
#include "ui/kit/Input.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/bindings/ContextMenu.h"
#include "ui/kit/fltk/bindings/ContextMenuKey.h"
#include "ui/kit/fltk/look/LiteralLabel.h"
#include "ui/kit/fltk/look/Look.h"

namespace kit::fltk {
namespace {

// The window's size follows the scale; its place on the screen is the one chosen for it.
Box FrameOf(const BWindow& model, const Placement& place) {
  const BRect frame = model.Frame();
  Box box = Box::Of(BRect(0, 0, frame.Width(), frame.Height()), BPoint(0, 0), place.scale);
  box.x = place.x;
  box.y = place.y;
  return box;
}

bool IsPlainTab() {
  return Fl::event_key() == FL_Tab && Fl::event_state(FL_CTRL | FL_ALT | FL_META) == 0;
}

// The innermost visible widget under the point (window coordinates), or the group itself.
Fl_Widget* WidgetAt(Fl_Group& group, int x, int y) {
  for (int k = group.children(); k-- > 0;) {
    Fl_Widget* child = group.child(k);
    const bool inside = x >= child->x() && x < child->x() + child->w() && y >= child->y() &&
                        y < child->y() + child->h();
    if (!child->visible() || !inside) continue;
    Fl_Group* inner = child->as_group();
    return inner != nullptr ? WidgetAt(*inner, x, y) : child;
  }
  return &group;
}

}  // namespace

KitWindow::KitWindow(BWindow& model, const Placement& place)
    : KitWindow(model, FrameOf(model, place)) {}

KitWindow::KitWindow(BWindow& model, Box frame)
    : Fl_Double_Window(frame.x, frame.y, frame.w, frame.h), model_(model) {
  copy_label(model.Title());
  xclass(program_invocation_short_name);
  // Widgets stay where the model put them, whatever size the window takes.
  resizable(nullptr);
  if ((model.Flags() & B_NOT_RESIZABLE) != 0)
    size_range(w(), h(), w(), h());
  else
    size_range(1, 1);
  if (model.Type() == B_MODAL_WINDOW) set_modal();
  callback(CloseBox, this);
}

// FLTK offers a key as FL_KEYBOARD to the focused widget and its parents, the window last:
// one that arrives here was declined by all of them. A key nobody took comes back as
// FL_SHORTCUT, the only way it comes while nothing has the focus; there the base class
// would turn Escape into the close box's callback and let F1 go unused.
int KitWindow::handle(int event) {
  if (event == FL_PUSH && Fl::event_button() != FL_LEFT_MOUSE && OfferOtherButton()) return 1;
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && OfferKey()) return 1;
  return Fl_Double_Window::handle(event);
}

void KitWindow::RequestClose() { kit::input::CloseRequested(model_); }

bool KitWindow::OfferPageKey() {
  if (Fl::event_state(FL_ALT | FL_META) != 0 || Fl::event_state(FL_CTRL) == 0) return false;
  const bool shift = Fl::event_state(FL_SHIFT) != 0;
  switch (Fl::event_key()) {
    case FL_Tab:
      kit::input::KeyPressed(model_, shift ? kit::input::Key::PreviousPage
                                           : kit::input::Key::NextPage);
      return true;
    case FL_Page_Down:
      kit::input::KeyPressed(model_, kit::input::Key::NextPage);
      return true;
    case FL_Page_Up:
      kit::input::KeyPressed(model_, kit::input::Key::PreviousPage);
      return true;
    default:
      return false;
  }
}

std::vector<Fl_Widget*> KitWindow::TabWidgets() const {
  std::vector<Fl_Widget*> widgets;
  for (const BView* view : tab_order_)
    if (const ViewBinding* binding = BindingOf(view)) widgets.push_back(binding->Widget());
  return widgets;
}

// The stop that is or holds the focused widget.
int KitWindow::FocusedStop(const std::vector<Fl_Widget*>& stops) {
  for (const Fl_Widget* focus = Fl::focus(); focus != nullptr; focus = focus->parent()) {
    const auto at = std::find(stops.begin(), stops.end(), focus);
    if (at != stops.end()) return static_cast<int>(at - stops.begin());
  }
  return -1;
}

bool KitWindow::OfferTabKey() {
  if (!IsPlainTab() || tab_order_.empty()) return false;
  const std::vector<Fl_Widget*> stops = TabWidgets();
  const int step = Fl::event_state(FL_SHIFT) != 0 ? -1 : 1;
  const int count = static_cast<int>(stops.size());
  const int at = FocusedStop(stops);
  const int from = at >= 0 ? at : (step > 0 ? -1 : count);
  for (int k = 1; k <= count; ++k) {
    Fl_Widget& next = *stops[static_cast<size_t>(((from + step * k) % count + count) % count)];
    if (next.visible_r() && next.active_r() && GiveFocus(next)) return true;
  }
  return true;
}

void KitWindow::SetTabOrder(std::vector<const BView*> order) { tab_order_ = std::move(order); }

bool KitWindow::GiveFocus(Fl_Widget& widget) {
  if (widget.as_group() == nullptr) return widget.take_focus() != 0;
  if (!widget.visible_focus()) return false;
  Fl::focus(&widget);
  widget.redraw();
  return true;
}

bool KitWindow::OfferKey() {
  if (Fl::event_state(FL_CTRL | FL_ALT | FL_META) != 0) return false;
  if (IsContextMenuKey()) {
    const Fl_Widget* focus = Fl::focus();
    const bool inside = focus != nullptr && focus->window() == this;
    OfferContextMenu(inside ? focus->x() : 0, inside ? focus->y() + focus->h() : 0);
    return true;
  }
  switch (Fl::event_key()) {
    case FL_Enter:
    case FL_KP_Enter:
      if (BButton* button = FocusedButton())
        kit::input::Press(*button);
      else
        kit::input::KeyPressed(model_, kit::input::Key::Enter);
      return true;
    case FL_Escape:
      kit::input::KeyPressed(model_, kit::input::Key::Escape);
      return true;
    case FL_F + 1:
      kit::input::KeyPressed(model_, kit::input::Key::F1);
      return true;
    default:
      return false;
  }
}

// A view's type never changes once shown, so asking it is safe here.
BButton* KitWindow::FocusedButton() const {
  const Fl_Widget* focus = Fl::focus();
  if (focus == nullptr || focus->window() != this) return nullptr;
  return dynamic_cast<BButton*>(ViewOf(focus));
}

// A text field keeps the other buttons (the middle one pastes). Elsewhere they press,
// toggle and open nothing; the secondary one opens the context menu.
bool KitWindow::OfferOtherButton() {
  if (dynamic_cast<Fl_Input_*>(WidgetAt(*this, Fl::event_x(), Fl::event_y())) != nullptr)
    return false;
  if (Fl::event_button() == FL_RIGHT_MOUSE) OfferContextMenu(Fl::event_x(), Fl::event_y());
  return true;
}

// The one item names the program as its window's title does.
void KitWindow::OfferContextMenu(int x, int y) {
  const std::string about = std::string("About ") + model_.Title() + "\u2026";
  const Fl_Menu_Item items[] = {
      {about.c_str(), 0, nullptr, nullptr, 0, static_cast<uchar>(LiteralLabel()), Font(),
       FontSize(), FL_FOREGROUND_COLOR},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0}};
  if (ContextMenu::Run(items, x, y, *this) != nullptr) kit::input::AboutRequested();
}

// The close box. Escape is taken in handle before it could reach this callback.
void KitWindow::CloseBox(Fl_Widget*, void* window) {
  static_cast<KitWindow*>(window)->RequestClose();
}

void KitWindow::Bind(BView& view, std::unique_ptr<ViewBinding> binding) {
  bindings_[&view] = Bound{&view, std::move(binding)};
}

ViewBinding* KitWindow::BindingOf(const BView* view) const {
  const auto found = bindings_.find(view);
  return found != bindings_.end() ? found->second.binding.get() : nullptr;
}

BView* KitWindow::ViewOf(const Fl_Widget* widget) const {
  for (const auto& entry : bindings_)
    if (entry.second.binding->Widget() == widget) return entry.second.view;
  return nullptr;
}

const Fl_Widget* KitWindow::LabelOf(const Fl_Widget* control) const {
  for (const auto& entry : bindings_)
    if (entry.second.binding->Widget() == control) return entry.second.binding->LabelWidget();
  return nullptr;
}

bool KitWindow::IsLabel(const Fl_Widget* widget) const {
  for (const auto& entry : bindings_)
    if (entry.second.binding->LabelWidget() == widget) return true;
  return false;
}

std::vector<const BView*> KitWindow::Views() const {
  std::vector<const BView*> views;
  views.reserve(bindings_.size());
  for (const auto& entry : bindings_) views.push_back(entry.first);
  return views;
}

}  // namespace kit::fltk
