#pragma once
// Ties one view of the model to the widget that shows it. The model stays the source of
// truth: Refresh shows a copy of its state, made on the window's thread, and the widget's
// callbacks report user input through kit::input. A binding reads its view only while it
// is built (the window's thread has not started); afterwards the view only names what
// input is about. Everything here runs on the application thread.
#include "ui/kit/TabOrder.h"
#include "ui/kit/View.h"

class Fl_Widget;

namespace kit::fltk {

class ViewBinding {
 public:
  virtual ~ViewBinding() = default;
  ViewBinding(const ViewBinding&) = delete;
  ViewBinding& operator=(const ViewBinding&) = delete;

  // Shows the view's state (text, value, marked item, selection).
  virtual void Refresh(const kit::ViewState& state) = 0;
  // The widget that stands for the view: the entry of a text control, the pop-up of a
  // menu field, the group of a plain view.
  virtual Fl_Widget* Widget() const = 0;
  // The widget that shows the control's label beside it (a text control's, a menu
  // field's), or none.
  virtual Fl_Widget* LabelWidget() const { return nullptr; }

 protected:
  ViewBinding() = default;
  static bool IsNavigable(const BView& view) { return kit::IsNavigable(view); }
};

}  // namespace kit::fltk
