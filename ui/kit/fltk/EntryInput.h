#pragma once
// A one-line entry. FLTK's input keeps the inner line breaks and zero bytes of a paste and
// inserts line breaks for Ctrl+J and Ctrl+M; this one refuses them in every way text can
// arrive.
#include <string_view>

#include <FL/Fl_Input.H>

namespace kit::fltk {

class EntryInput : public Fl_Input {
 public:
  EntryInput(int x, int y, int w, int h);

  int handle(int event) override;
  // Text set by code, without its line breaks.
  void SetText(std::string_view text);

 private:
  int Paste();
};

}  // namespace kit::fltk
