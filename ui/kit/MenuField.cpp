/*
 * A view that owns a menu and describes it for display. The constructor ties the two together, and
 * ShownState adds the label from ShownLabel and the menu's items to what BView reports.
 */
#include "ui/kit/MenuField.h"

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
                       uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), label_(label != nullptr ? label : ""), menu_(menu) {
  // This back pointer is what lets the menu's NotifyField reach the field.
  if (menu_ != nullptr) menu_->field_ = this;
}

BMenuField::~BMenuField() = default;

const char* BMenuField::Label() const { return label_.c_str(); }

BMenu* BMenuField::Menu() const { return menu_.get(); }

void BMenuField::SetDivider(float position) { divider_ = position; }

float BMenuField::Divider() const { return divider_; }

void BMenuField::SetAlignment(alignment label) { alignment_ = label; }

alignment BMenuField::Alignment() const { return alignment_; }

std::string BMenuField::ShownLabel() const {
  if (menu_ == nullptr) return "";
  BMenuItem* marked = menu_->IsLabelFromMarked() ? menu_->FindMarked() : nullptr;
  return marked != nullptr ? marked->Label() : menu_->Name();
}

kit::ViewState BMenuField::ShownState() const {
  kit::ViewState state = BView::ShownState();
  state.text = ShownLabel();
  // The three lists grow in step, so entry i of each describes the same item. Without a menu they
  // get no entries here.
  for (int32 i = 0; menu_ != nullptr && i < menu_->CountItems(); ++i) {
    BMenuItem* item = menu_->ItemAt(i);
    state.marks.push_back(item->IsMarked());
    state.items.push_back(item);
    state.item_labels.emplace_back(item->Label());
  }
  return state;
}
