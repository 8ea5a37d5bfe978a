#pragma once
// A labelled one-line text field: the label takes the divider's width, the entry the rest.
#include <memory>
#include <string>

#include "ui/kit/Control.h"
#include "ui/kit/NewFileOffer.h"
#include "ui/kit/TextView.h"

class BTextControl : public BControl {
 public:
  BTextControl(BRect frame, const char* name, const char* label, const char* text,
               BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
               uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BTextControl() override;

  void SetText(const char* text);  // an absent text gives an empty field
  const char* Text() const;
  BTextView* TextView() const;

  // Marks the field as one that holds a file's path. Such a field takes a file dropped on
  // it and offers a dialog to choose one; the layer never guesses which fields those are.
  // Set while the window is built, before it is shown.
  void SetHoldsPath(bool holdsPath);
  bool HoldsPath() const;
  // A path field's offer to make a new file for it; set while the window is built.
  void SetNewFileOffer(kit::NewFileOffer offer);
  const kit::NewFileOffer* NewFileOffered() const;  // nullptr when it makes none
  // The user's latest request for a new file, set just before the offer's message is sent.
  const kit::NewFileRequest& NewFileRequested() const;
  void SetNewFileRequest(kit::NewFileRequest request);

  // The message sent to the window each time the user changes the text (typing, a drop, a
  // file chosen); the control owns it. None by default.
  void SetModificationMessage(BMessage* message);
  BMessage* ModificationMessage() const;

  // Marks the field as holding something that will not work, and says why in a few words
  // ("no such file"); an absent or empty reason takes the mark away. The field is still
  // edited and read as ever: the mark only tells.
  void SetProblem(const char* reason);
  const char* Problem() const;

  // An action offered for the field's value, under `label` in its context menu; taking it
  // sends the suggestion's message to the window. An absent or empty label offers nothing.
  void SetSuggestion(const char* label);
  const char* Suggestion() const;
  void SetSuggestionMessage(BMessage* message);  // owned by the control
  BMessage* SuggestionMessage() const;

  void SetDivider(float position);
  float Divider() const;
  void SetAlignment(alignment forLabel, alignment forText);
  void GetAlignment(alignment* forLabel, alignment* forText) const;

  kit::ViewState ShownState() const override;  // adds the text

 private:
  // Sends the view's state, saying that only the mark or the suggestion changed.
  void NotifyMarks();

  std::unique_ptr<BTextView> text_view_;
  float divider_ = 0;
  alignment label_alignment_ = B_ALIGN_LEFT;
  alignment text_alignment_ = B_ALIGN_LEFT;
  bool holds_path_ = false;
  std::string problem_;
  std::string suggestion_;
  std::unique_ptr<BMessage> suggestion_message_;
  bool mark_notice_ = false;  // the notice being sent is of the mark or suggestion alone
  std::unique_ptr<BMessage> modification_message_;
  std::unique_ptr<kit::NewFileOffer> new_file_offer_;
  kit::NewFileRequest new_file_request_;
};
