#include "EntryInput.h"

#include <string>

#include <FL/Fl.H>

#include "LineBreaks.h"

namespace kit::fltk {

EntryInput::EntryInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}

int EntryInput::handle(int event) {
  if (event == FL_PASTE) return Paste();
  if (event == FL_KEYBOARD) {
    const int key = Fl::event_key();
    // Enter is left to the window, which presses its default button.
    if (key == FL_Enter || key == FL_KP_Enter) return 0;
    const char* typed = Fl::event_text();
    if (typed != nullptr && HasLineBreak(std::string_view(typed, Fl::event_length()))) return 1;
  }
  return Fl_Input::handle(event);
}

void EntryInput::SetText(std::string_view text) {
  const std::string kept = WithoutLineBreaks(text);
  value(kept.data(), static_cast<int>(kept.size()));
}

// The paste is used up even when nothing of it is inserted, as FLTK's own input does.
int EntryInput::Paste() {
  const char* text = Fl::event_text();
  if (readonly() || text == nullptr) return 1;
  const std::string kept = WithoutLineBreaks(std::string_view(text, Fl::event_length()));
  if (kept.empty()) return 1;
  return replace(position(), mark(), kept.data(), static_cast<int>(kept.size()));
}

}  // namespace kit::fltk
