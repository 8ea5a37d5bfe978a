#pragma once
#include <string>

#include "ui/kit/Message.h"

// Something that can receive messages: loopers and views.
class BHandler {
 public:
  explicit BHandler(const char* name = nullptr);
  virtual ~BHandler();
  BHandler(const BHandler&) = delete;
  BHandler& operator=(const BHandler&) = delete;

  const char* Name() const;
  virtual void MessageReceived(BMessage* message);

 private:
  std::string name_;
};
