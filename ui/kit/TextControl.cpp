#include "ui/kit/TextControl.h"

#include <utility>

#include "ui/kit/Message.h"

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {
  BRect bounds = Bounds();
  // The divider is still 0 here, so the entry spans the whole control until SetDivider is called.
  // The entry is held by pointer and not added as a child, so walking the children does not find
  // it.
  text_view_ = std::make_unique<BTextView>(
      BRect(divider_, 0, bounds.right, bounds.bottom), "_input_", B_FOLLOW_LEFT | B_FOLLOW_TOP,
      B_WILL_DRAW | B_NAVIGABLE);
  text_view_->owner_ = this;
  // Store is used instead of SetText so that the initial text sends no change notice.
  text_view_->Store(text != nullptr ? text : "");
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text) { text_view_->SetText(text); }

const char* BTextControl::Text() const { return text_view_->Text(); }

BTextView* BTextControl::TextView() const { return text_view_.get(); }

void BTextControl::SetHoldsPath(bool holdsPath) { holds_path_ = holdsPath; }

bool BTextControl::HoldsPath() const { return holds_path_; }

void BTextControl::SetNewFileOffer(kit::NewFileOffer offer) {
  new_file_offer_ = std::make_unique<kit::NewFileOffer>(std::move(offer));
}

const kit::NewFileOffer* BTextControl::NewFileOffered() const { return new_file_offer_.get(); }

const kit::NewFileRequest& BTextControl::NewFileRequested() const { return new_file_request_; }

void BTextControl::SetNewFileRequest(kit::NewFileRequest request) {
  new_file_request_ = std::move(request);
}

void BTextControl::SetModificationMessage(BMessage* message) {
  modification_message_.reset(message);
}

BMessage* BTextControl::ModificationMessage() const { return modification_message_.get(); }

void BTextControl::SetProblem(const char* reason) {
  const std::string given = reason != nullptr ? reason : "";
  if (given == problem_) return;
  problem_ = given;
  NotifyMarks();
}

void BTextControl::SetSuggestion(const char* label) {
  const std::string given = label != nullptr ? label : "";
  if (given == suggestion_) return;
  suggestion_ = given;
  NotifyMarks();
}

const char* BTextControl::Suggestion() const { return suggestion_.c_str(); }

void BTextControl::SetSuggestionMessage(BMessage* message) { suggestion_message_.reset(message); }

BMessage* BTextControl::SuggestionMessage() const { return suggestion_message_.get(); }

void BTextControl::NotifyMarks() {
  mark_notice_ = true;
  NotifyChanged();
  mark_notice_ = false;
}

const char* BTextControl::Problem() const { return problem_.c_str(); }

// The entry runs from the divider to the control's right edge.
void BTextControl::SetDivider(float position) {
  divider_ = position;
  BRect bounds = Bounds();
  // In a control 200 wide, a position of 80 puts the entry's left edge at 80 and makes it 120
  // wide, so it still ends at 200.
  text_view_->MoveTo(position, 0);
  text_view_->ResizeTo(bounds.right - position, bounds.bottom);
}

float BTextControl::Divider() const { return divider_; }

void BTextControl::SetAlignment(alignment forLabel, alignment forText) {
  label_alignment_ = forLabel;
  text_alignment_ = forText;
}

void BTextControl::GetAlignment(alignment* forLabel, alignment* forText) const {
  // Either pointer may be null when the caller wants just the other alignment.
  if (forLabel != nullptr) *forLabel = label_alignment_;
  if (forText != nullptr) *forText = text_alignment_;
}

kit::ViewState BTextControl::ShownState() const {
  kit::ViewState state = BControl::ShownState();
  state.text = text_view_->Text();
  state.problem = problem_;
  state.suggestion = suggestion_;
  state.text_unchanged = mark_notice_;
  return state;
}
