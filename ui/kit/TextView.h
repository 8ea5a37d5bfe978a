#pragma once
// The entry part of a text control: one line of text that never holds a line break.
#include <string>
#include <string_view>

#include "ui/kit/View.h"

class BTextView : public BView {
 public:
  BTextView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
  ~BTextView() override;

  // Line feeds and carriage returns are removed from whatever is set.
  void SetText(const char* text);
  // The current text. The pointer stays valid until the text next changes.
  const char* Text() const;
  int32 TextLength() const;  // in bytes

 private:
  friend class BTextControl;
  // Stores the text without its line breaks; true when that changed the text.
  bool Store(std::string_view text);

  std::string text_;
  BView* owner_ = nullptr;  // the control this is the entry part of, told about changes
};
