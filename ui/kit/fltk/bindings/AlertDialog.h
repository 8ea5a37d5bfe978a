#pragma once
// A modal alert built from FLTK widgets: the text at the top, the buttons in a row at the
// bottom right, the last one the default. Enter presses the button that has the focus,
// which is the default one until Tab or an arrow moves it. The alert is as tall as its
// text needs, wrapped to its width, up to the screen's height; beyond that its text
// scrolls. Only the primary mouse button presses a button. Escape and the close box press
// the alert's escape button (BAlert::EscapeButton); one without must be answered with a
// button.
#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/Alert.h"

class Fl_Button;
class Fl_Widget;
class Fl_Window;

namespace kit::fltk {

class AlertDialog {
 public:
  // Measures, fonts and buttons at the realisation's scale.
  explicit AlertDialog(const BAlert& alert);
  ~AlertDialog();
  AlertDialog(const AlertDialog&) = delete;
  AlertDialog& operator=(const AlertDialog&) = delete;

  // Shows the alert and runs FLTK's loop until a button is pressed; `each_turn` runs after
  // every turn of the loop. Returns the index of the pressed button.
  int32 Run(const std::function<void()>& each_turn);
  // A button has been pressed.
  bool Answered() const { return answer_ >= 0; }

 private:
  static void Pressed(Fl_Widget* widget, void* dialog);
  static void Dismissed(Fl_Widget* widget, void* dialog);
  void Place();
  void GiveKeyboardBack(const Fl_Window* over);

  std::unique_ptr<Fl_Window> window_;
  std::vector<Fl_Button*> buttons_;
  int32 escape_ = -1;  // the button Escape and the close box press, if any
  int32 answer_ = -1;
};

}  // namespace kit::fltk
