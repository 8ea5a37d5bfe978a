#pragma once
// A modal alert with up to three buttons.
#include <string>
#include <vector>

#include "InterfaceDefs.h"
#include "SupportDefs.h"

class BAlert {
 public:
  BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
         const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
         alert_type type = B_INFO_ALERT);
  virtual ~BAlert();
  BAlert(const BAlert&) = delete;
  BAlert& operator=(const BAlert&) = delete;

  // Shows the alert, blocks the calling thread until a button is pressed, deletes the alert
  // and returns the pressed button's index. From a window thread the alert is handed to
  // the application's thread, which shows it.
  int32 Go();

  // Makes `key` (only B_ESCAPE is known) press the button `index`. The close box then
  // presses it too.
  void SetShortcut(int32 index, char key);
  // The button Escape and the close box press: the one given B_ESCAPE, else the only one;
  // -1 when there is none, and the alert must be answered with a button.
  int32 EscapeButton() const;

  const char* Title() const;
  const char* Text() const;
  int32 CountButtons() const;
  const char* ButtonLabel(int32 index) const;
  alert_type Type() const;
  button_width ButtonWidth() const;

 private:
  std::string title_;
  std::string text_;
  std::vector<std::string> buttons_;
  int32 escape_ = -1;
  button_width width_;
  alert_type type_;
};
