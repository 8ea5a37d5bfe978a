#pragma once
#include <memory>
#include <string>

#include "ui/kit/Message.h"
#include "ui/kit/SupportDefs.h"

class BMenu;

// An item with a label and the message it sends when the user chooses it.
class BMenuItem {
 public:
  BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
  virtual ~BMenuItem();
  BMenuItem(const BMenuItem&) = delete;
  BMenuItem& operator=(const BMenuItem&) = delete;

  const char* Label() const;
  BMessage* Message() const;
  BMenu* Menu() const;

  // In a label-from-marked menu, marking an item unmarks the one marked before.
  void SetMarked(bool flag);
  bool IsMarked() const;

 private:
  friend class BMenu;
  std::string label_;
  std::unique_ptr<BMessage> message_;
  BMenu* menu_ = nullptr;
  bool marked_ = false;
};
