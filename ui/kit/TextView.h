#pragma once
// The entry part of a text control: one line of text that never holds a line break.
#include <mutex>
#include <string>

#include "View.h"

class BTextView : public BView {
 public:
  BTextView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
  ~BTextView() override;

  // Line feeds and carriage returns are removed from whatever is set.
  void SetText(const char* text);
  // The current text. The pointer stays valid until the next call of Text or SetText on
  // this view from the same thread.
  const char* Text() const;
  int32 TextLength() const;  // in bytes

 private:
  mutable std::mutex mutex_;
  std::string text_;
  mutable std::string read_copy_;
};
