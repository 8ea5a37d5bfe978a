#include "ui/kit/TextView.h"

#include "ui/kit/ChangeNotice.h"
#include "ui/kit/LineBreaks.h"

BTextView::BTextView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {}

BTextView::~BTextView() = default;

void BTextView::SetText(const char* text) {
  if (Store(text != nullptr ? text : "")) kit::ChangeNotice::Send(owner_ ? *owner_ : *this);
}

bool BTextView::Store(std::string_view text) {
  std::string clean = kit::WithoutLineBreaks(text);
  // The comparison follows the cleaning, so setting "ab" plus a line feed over "ab" counts as no
  // change.
  if (clean == text_) return false;
  text_.swap(clean);
  return true;
}

const char* BTextView::Text() const { return text_.c_str(); }

int32 BTextView::TextLength() const { return static_cast<int32>(text_.size()); }
