#pragma once
// The real window of a BWindow: its frame, title and resizability, the widgets of its view
// tree (one binding per view), and the keys and clicks the window handles itself: Enter,
// Escape and F1 when the focused widget did not take them, the close box, and a context
// menu with the about item on the window's background.
#include <memory>
#include <unordered_map>
#include <vector>

#include <FL/Fl_Double_Window.H>

#include "../Window.h"
#include "Box.h"
#include "Scale.h"
#include "ViewBinding.h"

namespace kit::fltk {

class KitWindow : public Fl_Double_Window {
 public:
  // Sized at `scale`; the widgets are added by a TreeBuilder at the same scale.
  KitWindow(BWindow& model, Scale scale);

  int handle(int event) override;

  void Bind(const BView& view, std::unique_ptr<ViewBinding> binding);
  ViewBinding* BindingOf(const BView* view) const;  // none when the view is not shown here
  std::vector<const BView*> Views() const;

 private:
  KitWindow(BWindow& model, Box frame);
  static void CloseBox(Fl_Widget* widget, void* window);
  // A key the window itself acts on; false for any other.
  bool OfferKey();
  int OfferContextMenu();

  BWindow& model_;
  std::unordered_map<const BView*, std::unique_ptr<ViewBinding>> bindings_;
};

}  // namespace kit::fltk
