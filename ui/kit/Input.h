#pragma once
// User input, as the realisations report it to the model. The real windows call these from
// their toolkit callbacks on the application thread; the test driver calls the same
// functions, so tests take the path real input takes. None of them waits for a window's
// lock: each stores the new state under the control's own small lock and posts the
// control's message to its window.
#include <string_view>

#include "SupportDefs.h"

class BButton;
class BCheckBox;
class BMenuItem;
class BTabView;
class BTextControl;
class BView;
class BWindow;

namespace kit::input {

enum class Key { Enter, Escape, F1, NextPage, PreviousPage };

void Press(BButton& button);                                // a click on the button
void Toggle(BCheckBox& box);                                // a click on the box
void Choose(BMenuItem& item);                               // the user picks the item
void Edit(BTextControl& control, std::string_view text);    // the entry now holds `text`
// A drop on the control, `payload` being what the drag source sent. A field that holds a
// path takes the one file the payload names (see DroppedPath) as its new text; anything
// else leaves the field as it was. The entry does not show the new text yet.
void Drop(BTextControl& control, std::string_view payload);
// The user chose the file at the absolute `path` in the dialog of a path field. The text
// becomes that path, kept relative to the working directory as ChosenText says. The entry
// does not show the new text yet.
void FileChosen(BTextControl& control, std::string_view path);
void SelectTab(BTabView& tabs, int32 index);                // a click on a tab
void Focus(BView& view);                                    // the user moved the focus there
// A key that the focused widget did not take: Enter presses the default button, Escape is
// a close request, F1 asks the application for its about alert. NextPage and PreviousPage
// show the next or previous page of the window's tab view (going round) and put the focus
// in that page's first navigable text field.
void KeyPressed(BWindow& window, Key key);
void CloseRequested(BWindow& window);                       // the close box
void AboutRequested();                                      // the window's context menu

}  // namespace kit::input
