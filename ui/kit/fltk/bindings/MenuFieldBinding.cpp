#include "ui/kit/fltk/bindings/MenuFieldBinding.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/fl_draw.H>

#include "ui/kit/Input.h"
#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/look/LiteralLabel.h"
#include "ui/kit/fltk/look/Look.h"
#include "ui/kit/fltk/bindings/MenuPopup.h"

namespace kit::fltk {
namespace {

// Room around the pop-up's text: FLTK draws the label from the box's inner left edge, and
// the arrow (as tall as the font less 3, rounded down to even) one pixel further left of
// the right edge than the box's frames on both sides; then a gap between text and arrow.
int PopupChrome(const Fl_Widget& popup) {
  constexpr double kGapUnits = 5;
  const int arrow = (popup.labelsize() - 3) & -2;
  const Fl_Boxtype box = popup.box();
  return 2 * Fl::box_dx(box) + Fl::box_dw(box) + 1 + arrow + DesktopScale().Length(kGapUnits);
}

Fl_Menu_Item ItemFor(const std::string& label, bool marked) {
  const int flags = FL_MENU_RADIO | (marked ? FL_MENU_VALUE : 0);
  return {label.c_str(), 0, nullptr, nullptr, flags, static_cast<uchar>(LiteralLabel()),
          Font(), FontSize(), FL_FOREGROUND_COLOR};
}

}  // namespace

// The current group owns the widgets created here.
MenuFieldBinding::MenuFieldBinding(BMenuField& field, Box box) {
  const int divider = box.Divide(field.Divider());
  if (divider > 0) {
    const Box left = box.Left(divider);
    label_ = new Fl_Box(FL_NO_BOX, left.x, left.y, left.w, left.h, nullptr);
    label_->copy_label(field.Label());
    label_->align(LabelAlign(field.Alignment()));
    Style(*label_);
  }
  const Box right = box.RightOf(divider);
  max_width_ = right.w;
  popup_ = new MenuPopup(right.x, right.y, right.w, right.h);
  Style(*popup_);
  SetNavigable(*popup_, IsNavigable(field));
  popup_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
  popup_->textfont(Font());
  popup_->textsize(FontSize());
  // Choosing the marked item again still sends its message.
  popup_->when(FL_WHEN_RELEASE_ALWAYS);
  popup_->callback(Picked, this);
  items_.assign(1, Fl_Menu_Item{});
  popup_->menu(items_.data());
  Refresh(field.ShownState());
}

void MenuFieldBinding::Refresh(const kit::ViewState& state) {
  // The item array is made again only when the menu gained an item: FLTK keeps a pointer
  // into it while it calls back.
  if (state.items != menu_items_) {
    menu_items_ = state.items;
    labels_ = state.item_labels;
    items_.assign(labels_.size() + 1, Fl_Menu_Item{});
    UpdateItems(state.marks);
    popup_->menu(items_.data());
  }
  UpdateItems(state.marks);
  popup_->copy_label(state.text.c_str());
  popup_->size(PopupWidth(state.text), popup_->h());
  if (popup_->parent() != nullptr) popup_->parent()->redraw();
}

Fl_Widget* MenuFieldBinding::LabelWidget() const { return label_; }

Fl_Widget* MenuFieldBinding::Widget() const { return popup_; }

// The array is rewritten in place: FLTK keeps a pointer to the chosen item while it calls
// back.
void MenuFieldBinding::UpdateItems(const std::vector<bool>& marks) {
  for (size_t i = 0; i < labels_.size(); ++i)
    items_[i] = ItemFor(labels_[i], i < marks.size() && marks[i]);
}

int MenuFieldBinding::PopupWidth(const std::string& shown) const {
  fl_font(Font(), FontSize());
  double widest = fl_width(shown.c_str());
  for (const std::string& label : labels_) widest = std::max(widest, fl_width(label.c_str()));
  const int needed = static_cast<int>(std::ceil(widest)) + PopupChrome(*popup_);
  return std::min(needed, max_width_);
}

void MenuFieldBinding::Picked(Fl_Widget*, void* binding) {
  auto* self = static_cast<MenuFieldBinding*>(binding);
  const int index = self->popup_->value();
  if (index < 0 || index >= static_cast<int>(self->menu_items_.size())) return;
  kit::input::Choose(*self->menu_items_[static_cast<size_t>(index)]);
}

}  // namespace kit::fltk
