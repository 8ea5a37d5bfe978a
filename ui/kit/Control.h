#pragma once
// A control has a label, a message it sends to its window when invoked, and a value.
#include <memory>
#include <string>

#include "ui/kit/Message.h"
#include "ui/kit/View.h"

class BControl : public BView {
 public:
  BControl(BRect frame, const char* name, const char* label, BMessage* message,
           uint32 resizingMode, uint32 flags);
  ~BControl() override;

  const char* Label() const;
  BMessage* Message() const;  // owned by the control, or none

  virtual void SetValue(int32 value);
  int32 Value() const;

  // Posts a copy of the message to the control's window, without waiting.
  status_t Invoke();

  kit::ViewState ShownState() const override;

 private:
  std::string label_;
  std::unique_ptr<BMessage> message_;
  int32 value_ = B_CONTROL_OFF;
};
