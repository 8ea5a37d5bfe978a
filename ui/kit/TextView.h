#pragma once
// The entry part of a text control: one line of text that never holds a line break.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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
  friend class BTextControl;
  // Stores the text without its line breaks; true when that changed the text.
  bool Store(std::string_view text);

  mutable std::mutex mutex_;  // guards text_ and copies_
  std::string text_;
  // What Text handed out, one copy per reading thread, so that one thread's read never
  // overwrites the text another thread is still looking at.
  mutable std::map<std::thread::id, std::string> copies_;
  BView* owner_ = nullptr;  // the control this is the entry part of, told about changes
};
