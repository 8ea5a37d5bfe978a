/*
 * Keeps a menu's items in the order they were added and settles which of them are marked. Marking
 * reaches Mark from BMenuItem::SetMarked, while AddItem and SetLabelFromMarked call UnmarkAllBut
 * themselves to keep a single mark in label-from-marked mode. Changes end in NotifyField, which
 * does nothing for a menu without a field.
 */
#include "ui/kit/Menu.h"

#include <algorithm>

#include "ui/kit/ChangeNotice.h"
#include "ui/kit/MenuField.h"

BMenu::BMenu(const char* name, menu_layout layout)
    : name_(name != nullptr ? name : ""), layout_(layout) {}

BMenu::~BMenu() = default;

const char* BMenu::Name() const { return name_.c_str(); }

bool BMenu::AddItem(BMenuItem* item) {
  // An item that already has a menu is refused, because two owning pointers would delete it twice.
  // After false, ownership stays with the caller.
  if (item == nullptr || item->menu_ != nullptr) return false;
  item->menu_ = this;
  // The new item is not in items_ yet, so this clears the marks there and the newcomer's mark
  // wins.
  if (label_from_marked_ && item->marked_) UnmarkAllBut(item);
  items_.emplace_back(item);
  NotifyField();  // a menu shown already shows the new item
  return true;
}

int32 BMenu::CountItems() const {
  return static_cast<int32>(items_.size());
}

BMenuItem* BMenu::ItemAt(int32 index) const {
  if (index < 0 || index >= static_cast<int32>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

BMenuItem* BMenu::FindItem(const char* label) const {
  if (label == nullptr) return nullptr;
  auto found = std::find_if(items_.begin(), items_.end(),
                            [label](const auto& item) { return item->label_ == label; });
  return found != items_.end() ? found->get() : nullptr;
}

BMenuItem* BMenu::FindMarked() const {
  auto found = std::find_if(items_.begin(), items_.end(),
                            [](const auto& item) { return item->marked_; });
  return found != items_.end() ? found->get() : nullptr;
}

// Entering the mode keeps the first marked item and unmarks the rest.
void BMenu::SetLabelFromMarked(bool flag) {
  label_from_marked_ = flag;
  if (flag) {
    auto first = std::find_if(items_.begin(), items_.end(),
                              [](const auto& item) { return item->marked_; });
    if (first != items_.end()) UnmarkAllBut(first->get());
  }
  NotifyField();
}

bool BMenu::IsLabelFromMarked() const { return label_from_marked_; }

BMenuField* BMenu::Field() const { return field_; }

void BMenu::Mark(BMenuItem* item, bool flag) {
  // Remarking the only marked item sends no notice. With A marked, Mark(B, true) clears A and
  // notifies; the same call again finds nothing to change.
  bool changed = flag && label_from_marked_ && UnmarkAllBut(item);
  changed = changed || item->marked_ != flag;
  item->marked_ = flag;
  if (changed) NotifyField();
}

bool BMenu::UnmarkAllBut(const BMenuItem* keep) {
  bool unmarked = false;
  for (auto& item : items_) {
    if (item.get() == keep || !item->marked_) continue;
    item->marked_ = false;
    unmarked = true;
  }
  return unmarked;
}

void BMenu::NotifyField() {
  if (field_ != nullptr) kit::ChangeNotice::Send(*field_);
}
