/*
 * An item owns its label and message; once a menu has adopted it, marking goes through that menu,
 * which may unmark other items and notify its field.
 */
#include "ui/kit/MenuItem.h"

#include "ui/kit/Menu.h"

BMenuItem::BMenuItem(const char* label, BMessage* message, char, uint32)
    : label_(label != nullptr ? label : ""), message_(message) {}

BMenuItem::~BMenuItem() = default;

const char* BMenuItem::Label() const { return label_.c_str(); }

BMessage* BMenuItem::Message() const { return message_.get(); }

BMenu* BMenuItem::Menu() const { return menu_; }

void BMenuItem::SetMarked(bool flag) {
  if (menu_ != nullptr)
    menu_->Mark(this, flag);
  else
    marked_ = flag;
}

bool BMenuItem::IsMarked() const { return marked_; }
