#pragma once
// User input, as the realisations report it to the model. The real windows call these from
// their toolkit callbacks on the application thread; the test driver calls the same
// functions, so tests take the path real input takes. None of them waits: each queues the
// action in the window's own queue, in order with its messages. The window's thread then
// applies it to its views under the window's lock and, in the same turn, dispatches what
// it causes (the control's message, a close request). So a value typed and "OK" clicked
// at once always reach the window in that order.
//
// `applied`, when given, runs on the window's thread once the views have changed and
// before the caused message is dispatched (the test driver waits for it). An action whose
// view left the window, or whose window was deleted, is dropped without it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/kit/SupportDefs.h"

class BButton;
class BCheckBox;
class BMenuItem;
class BTabView;
class BTextControl;
class BView;
class BWindow;

namespace kit::input {

enum class Key { Enter, Escape, F1, NextPage, PreviousPage };

using Applied = std::function<void()>;

void Press(BButton& button, Applied applied = {});          // a click on the button
void Toggle(BCheckBox& box, Applied applied = {});          // a click on the box
void Choose(BMenuItem& item, Applied applied = {});         // the user picks the item
// The entry now holds `text`.
void Edit(BTextControl& control, std::string_view text, Applied applied = {});
// Keys typed at the end of the entry: the text becomes the current one followed by `text`.
void Type(BTextControl& control, std::string_view text, Applied applied = {});
// A drop on the control, `payload` being what the drag source sent. A field that holds a
// path takes the one file the payload names (see DroppedPath) as its new text; anything
// else leaves the field as it was. The entry does not show the new text yet.
void Drop(BTextControl& control, std::string_view payload, Applied applied = {});
// The user chose the file at the absolute `path` in the dialog of a path field. The text
// becomes that path, kept relative to RelativeBase() as ChosenText says. The entry
// does not show the new text yet.
void FileChosen(BTextControl& control, std::string_view path, Applied applied = {});
// The user asked for a new file at the absolute `path`, picked in the save dialog of a field
// that offers new files (see NewFileOffer.h). The field's request becomes that path and the
// window gets the offer's message; the field's text is left to the message's handler.
void NewFileChosen(BTextControl& control, std::string_view path, Applied applied = {});
// The same without a dialog (Ctrl+N in the terminal): the request is the file the field
// names, or the offer's suggested name in the working directory, to be confirmed.
void NewFileAsked(BTextControl& control, Applied applied = {});
// The user took the field's suggestion (its context menu, Ctrl+G in the terminal): the
// window gets the suggestion's message, unless the field no longer offers one.
void SuggestionTaken(BTextControl& control, Applied applied = {});
void SelectTab(BTabView& tabs, int32 index, Applied applied = {});  // a click on a tab
void Focus(BView& view, Applied applied = {});              // the user moved the focus there
// A key that the focused widget did not take: Enter presses the default button, Escape is
// a close request, F1 asks the application for its about alert. NextPage and PreviousPage
// show the next or previous page of the window's tab view (going round) and put the focus
// in that page's first navigable text field.
void KeyPressed(BWindow& window, Key key, Applied applied = {});
void CloseRequested(BWindow& window, Applied applied = {});  // the close box
// The window got the keyboard back from another program: it gets B_WINDOW_ACTIVATED.
void Activated(BWindow& window, Applied applied = {});
// Changes nothing: `applied` runs once every action queued for the window before it has
// been applied. A realisation that lets the user type ahead waits for it before it reads
// the next key, so that the key acts on what those actions made of the views.
void Settled(BWindow& window, Applied applied);
void AboutRequested();                                      // the window's context menu

// How many actions have been sent whose outcome the window decides: every one above but an
// edit, typing and a focus move (the widget already shows what those make of the view) and
// Settled. A realisation compares the count before and after it hands an event on, to
// learn whether keys typed next must wait for the window (see Settling.h).
uint64_t DecisionsAsked();

}  // namespace kit::input
