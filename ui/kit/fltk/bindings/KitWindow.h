#pragma once
// The real window of a BWindow: its frame, title and resizability, the widgets of its view
// tree (one binding per view), and the keys and clicks the window handles itself: Enter
// (the focused button, else the default one), Escape and F1 when the focused widget did
// not take them, the page keys, the close box,
// and the mouse buttons: only the primary one acts on a control; the secondary one opens
// the window's context menu (the about item) anywhere but in a text field, where both
// other buttons are left to the field; Shift+F10 and the Menu key open it at the focused
// control. Tab and Shift+Tab follow the model's Tab order.
#include <memory>
#include <unordered_map>
#include <vector>

#include <FL/Fl_Double_Window.H>

#include "ui/kit/Window.h"
#include "ui/kit/fltk/scale/Box.h"
#include "ui/kit/fltk/scale/Placement.h"
#include "ui/kit/fltk/scale/Scale.h"
#include "ui/kit/fltk/bindings/ViewBinding.h"

class BButton;

namespace kit::fltk {

class KitWindow : public Fl_Double_Window {
 public:
  // Sized at the placement's scale and put at its place; the widgets are added by a
  // TreeBuilder at the same scale.
  KitWindow(BWindow& model, const Placement& place);

  int handle(int event) override;
  BWindow& Model() const { return model_; }
  // The close box, or a close request that arrived while the window could take no input.
  void RequestClose();
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the page, whatever has
  // the focus; false for any other key.
  bool OfferPageKey();
  // Tab and Shift+Tab move the focus to the next or previous shown stop of the Tab order,
  // going round; false for any other key.
  bool OfferTabKey();
  // The views Tab stops at, in the window's Tab order (kit::TabOrder); they only name
  // their widgets, which a button may replace while shown.
  void SetTabOrder(std::vector<const BView*> order);
  // Gives the widget the focus as Tab does: a tab row keeps it itself, where FLTK would
  // hand it on to the shown page.
  static bool GiveFocus(Fl_Widget& widget);

  void Bind(BView& view, std::unique_ptr<ViewBinding> binding);
  ViewBinding* BindingOf(const BView* view) const;  // none when the view is not shown here
  std::vector<const BView*> Views() const;
  BView* ViewOf(const Fl_Widget* widget) const;  // the view the widget stands for, or none
  // The widget that labels a control's widget, or none; and whether a widget is one.
  const Fl_Widget* LabelOf(const Fl_Widget* control) const;
  bool IsLabel(const Fl_Widget* widget) const;

 private:
  KitWindow(BWindow& model, Box frame);
  static void CloseBox(Fl_Widget* widget, void* window);
  // A key the window itself acts on; false for any other.
  bool OfferKey();
  // The button that has the focus in this window, or none.
  BButton* FocusedButton() const;
  // A press of another button than the primary one; true when the window took it.
  bool OfferOtherButton();
  // The widgets of the Tab order, and where the focus is among them (-1: nowhere).
  std::vector<Fl_Widget*> TabWidgets() const;
  static int FocusedStop(const std::vector<Fl_Widget*>& stops);
  // The about item, at (x, y) in window coordinates.
  void OfferContextMenu(int x, int y);

  BWindow& model_;
  struct Bound {
    BView* view;
    std::unique_ptr<ViewBinding> binding;
  };
  std::unordered_map<const BView*, Bound> bindings_;
  std::vector<const BView*> tab_order_;
};

}  // namespace kit::fltk
