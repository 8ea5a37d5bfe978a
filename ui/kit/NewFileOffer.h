#pragma once
// A path field's offer to make a new file for it (a blank disk image, say): the editor
// says what the offer is called and which message asks for it; the realisations offer it
// (a context menu item with a dialog in save mode, Ctrl+N in the terminal) and report the
// user's request through kit::input.
#include <string>

#include "ui/kit/SupportDefs.h"

namespace kit {

struct NewFileOffer {
  std::string label;           // the menu item, and the title of the dialog it opens
  std::string suggested_name;  // the name the dialog proposes when the field's own is taken
  uint32 what = 0;             // the message the window gets when the user asks
};

// What the user asked for, read by the handler of the offer's message.
struct NewFileRequest {
  std::string path;      // absolute: where the new file is to be made
  bool chosen = false;   // picked in a dialog; else taken from the field, still to be confirmed
};

}  // namespace kit
