#pragma once
// A modal alert with up to three buttons.
#include <string>
#include <vector>

#include "ui/kit/InterfaceDefs.h"
#include "ui/kit/SupportDefs.h"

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

  const char* Title() const;
  const char* Text() const;
  int32 CountButtons() const;
  const char* ButtonLabel(int32 index) const;
  alert_type Type() const;
  button_width ButtonWidth() const;

  // Makes `key` press the button at `index`. B_ESCAPE is the one key taken: Escape and the
  // alert's close box then answer with that button, so that an alert with several can make
  // its safe answer the one a user who backs out gives.
  void SetShortcut(int32 index, char key);
  // The button that Escape and the close box press: the one given B_ESCAPE, else the only
  // button of a one-button alert, else none (-1): such an alert must be answered.
  int32 EscapeButton() const;

 private:
  std::string title_;
  std::string text_;
  std::vector<std::string> buttons_;
  button_width width_;
  alert_type type_;
  int32 escape_ = -1;
};
