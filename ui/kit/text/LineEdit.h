#pragma once
// The editing state of one text field: the text, the cursor (a byte offset at the start of
// a character) and the first character shown, so that a long value scrolls inside its
// field. Every key looks only at the characters around the cursor and the ones shown, so
// that its cost does not grow with the value's length beyond copying it.
#include <string>
#include <string_view>

namespace kit::text {

class LineEdit {
 public:
  // Takes a text the model set; the cursor and the view go to its start, unselected.
  void Reset(std::string text);
  const std::string& Text() const { return text_; }
  size_t Cursor() const { return cursor_; }

  // Selects the whole text, as a field the keyboard moves to is; the cursor stays. While
  // it is selected, typed or pasted text replaces it and every deleting key empties it;
  // a key that moves, or a click, ends the selection without changing the text, the keys
  // that move left (Left, Ctrl+Left, Home) at its start, the others at its end.
  void SelectAll();
  bool Selected() const { return selected_; }

  // Each returns true when the text changed.
  bool Insert(std::string_view typed);  // line breaks, NULs and other controls are dropped
  bool Backspace();
  bool Delete();
  bool KillToStart();       // Ctrl+U
  bool KillToEnd();         // Ctrl+K
  bool DeleteWordBefore();  // Ctrl+W
  void Left();
  void Right();
  void WordLeft();   // to the start of the word before the cursor
  void WordRight();  // to the end of the word after the cursor
  void Home();
  void End();
  // Puts the cursor on the character shown `cells` cells from the field's left edge.
  void ClickAt(int cells);

  struct Shown {
    std::string text;  // what fits into the field, from its first shown character
    int cursor = 0;    // the cursor's cell within the field
    bool selected = false;  // all of `text` is selected
  };
  // Scrolls so that the cursor stays inside a field `width` cells wide.
  Shown Show(int width);

 private:
  size_t Before(size_t at) const;  // the start of the character before `at`
  size_t After(size_t at) const;   // the start of the character after `at`
  bool InWord(size_t at) const;    // the character at `at` is a letter or a digit
  size_t WordStartBefore(size_t at) const;
  bool EraseBefore(size_t start);  // from `start` to the cursor
  bool EraseSelection();
  // Ends the selection where a key that moves the cursor leaves it; true when there was one.
  bool Deselect(bool to_end);

  std::string text_;
  size_t cursor_ = 0;
  size_t first_ = 0;  // the first character shown
  bool selected_ = false;
};

}  // namespace kit::text
