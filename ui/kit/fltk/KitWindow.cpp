#include "KitWindow.h"

#include <errno.h>

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include "../Input.h"
#include "Box.h"
#include "LiteralLabel.h"
#include "Look.h"

namespace kit::fltk {
namespace {

// The window's size follows the scale; its place on the screen stays where the model puts it.
Box FrameOf(const BWindow& model, Scale scale) {
  const BRect frame = model.Frame();
  Box box = Box::Of(BRect(0, 0, frame.Width(), frame.Height()), BPoint(0, 0), scale);
  box.x = static_cast<int>(std::lround(frame.left));
  box.y = static_cast<int>(std::lround(frame.top));
  return box;
}

// Gives the focus to the first (or last) widget that takes it by keyboard, in tree order.
bool FocusEnd(Fl_Group& group, bool first) {
  const int count = group.children();
  for (int k = 0; k < count; ++k) {
    Fl_Widget* child = group.child(first ? k : count - 1 - k);
    if (!child->visible() || !child->takesevents()) continue;
    Fl_Group* inner = child->as_group();
    if (inner != nullptr ? FocusEnd(*inner, first) : child->take_focus() != 0) return true;
  }
  return false;
}

bool IsPlainTab() {
  return Fl::event_key() == FL_Tab && Fl::event_state(FL_CTRL | FL_ALT | FL_META) == 0;
}

}  // namespace

KitWindow::KitWindow(BWindow& model, Scale scale) : KitWindow(model, FrameOf(model, scale)) {}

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
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && OfferKey()) return 1;
  const int used = Fl_Double_Window::handle(event);
  if (used != 0) return used;
  // FLTK's navigation stops at either end of a window that has a single top-level
  // group; the focus goes round instead.
  if (event == FL_KEYBOARD && IsPlainTab()) {
    FocusEnd(*this, Fl::event_state(FL_SHIFT) == 0);
    return 1;
  }
  if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) return OfferContextMenu();
  return 0;
}

bool KitWindow::OfferKey() {
  if (Fl::event_state(FL_CTRL | FL_ALT | FL_META) != 0) return false;
  switch (Fl::event_key()) {
    case FL_Enter:
    case FL_KP_Enter:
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

// Reached only for a right-click that no widget took: the background of a view.
int KitWindow::OfferContextMenu() {
  const Fl_Menu_Item items[] = {
      {"About\u2026", 0, nullptr, nullptr, 0, static_cast<uchar>(LiteralLabel()), Font(),
       FontSize(), FL_FOREGROUND_COLOR},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0}};
  if (items[0].popup(Fl::event_x(), Fl::event_y()) != nullptr) kit::input::AboutRequested();
  return 1;
}

// The close box. Escape is taken in handle before it could reach this callback.
void KitWindow::CloseBox(Fl_Widget*, void* window) {
  kit::input::CloseRequested(static_cast<KitWindow*>(window)->model_);
}

void KitWindow::Bind(const BView& view, std::unique_ptr<ViewBinding> binding) {
  bindings_[&view] = std::move(binding);
}

ViewBinding* KitWindow::BindingOf(const BView* view) const {
  const auto found = bindings_.find(view);
  return found != bindings_.end() ? found->second.get() : nullptr;
}

std::vector<const BView*> KitWindow::Views() const {
  std::vector<const BView*> views;
  views.reserve(bindings_.size());
  for (const auto& entry : bindings_) views.push_back(entry.first);
  return views;
}

}  // namespace kit::fltk
