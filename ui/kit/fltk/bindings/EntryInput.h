#pragma once
// The one-line entry of a text control. FLTK's input keeps the inner line breaks and zero
// bytes of a paste and inserts line breaks for Ctrl+J and Ctrl+M; this one refuses them in
// every way text can arrive. It adds what users expect of an entry on a desktop: a context
// menu (Cut, Copy, Paste, Select All) on a secondary click, Shift+F10 or the Menu key; and
// for a field that holds a path, a dropped file, and a file dialog from that menu or
// Ctrl+O; and for a field that offers a new file, a save dialog from that menu or Ctrl+N.
#include <string>
#include <string_view>

#include <FL/Fl_Input.H>

class BTextControl;

namespace kit::fltk {

class EntryInput : public Fl_Input {
 public:
  EntryInput(int x, int y, int w, int h, BTextControl& control);

  int handle(int event) override;
  void draw() override;
  // Text set by code, without its line breaks.
  void SetText(std::string_view text);
  // The whole text selected, its beginning shown: where typing replaces it.
  void SelectAll();
  // Why the text will not work, or empty: a mark at the entry's right end, and the reason
  // in its tooltip, which is also its accessible description.
  void SetProblem(const std::string& reason);
  // What the context menu offers for the value, under this label; empty: nothing.
  void SetSuggestion(const std::string& label);

 private:
  int TakeFocus();
  // The caret, a unit wide, in the gap before the character after it.
  void DrawCaret();
  int Paste();
  // The drag-and-drop events; `event` is one of FL_DND_*.
  int HandleDrop(int event);
  // The context menu, at (x, y) in window coordinates: under the pointer, or under the
  // entry when a key asked for it.
  void ShowMenu(int x, int y);
  void ChooseFile();
  void CreateNewFile();
  // The tooltip is made from the text as the pointer enters and dropped as it leaves; the
  // problem's reason stays in it.
  void OfferWholeText();
  void OfferReason();  // the tooltip holds the problem's reason alone, or nothing
  void DrawProblemMark();

  BTextControl& control_;
  bool dropping_ = false;  // the next FL_PASTE carries what was dropped here
  std::string problem_;
  std::string suggestion_;
};

}  // namespace kit::fltk
