#pragma once
// A modal alert in the terminal: a centred box with the text wrapped (scrolling when it is
// taller than the box can be) and the buttons in its last row, the last one the default.
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/text/Keys.h"
#include "ui/kit/text/Terminal.h"

class BAlert;

namespace kit::text {

class AlertScreen {
 public:
  explicit AlertScreen(const BAlert& alert);

  std::optional<int> Answer() const { return answer_; }
  // Draws the alert and says where its focus is.
  Cell Draw(const Terminal& terminal);
  // Keys go to the alert; a close request is answered by the caller.
  void Press(const Key& key);
  void Click(int row, int col, int button);
  // The terminal is gone: the alert is answered as its default button would be.
  void GiveUp();

 private:
  struct Box {
    int top = 0, left = 0, width = 0, height = 0;
    int text_rows = 0;
  };
  Box Place() const;
  std::vector<std::string> Lines(const Box& box) const;
  int ButtonCol(const Box& box, int index) const;

  std::string title_;
  std::string text_;
  std::vector<std::string> buttons_;
  int escape_;  // the button Escape presses, or -1
  int focus_ = 0;
  int scroll_ = 0;
  std::optional<int> answer_;
};

}  // namespace kit::text
