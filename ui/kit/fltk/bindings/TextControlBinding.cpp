#include "ui/kit/fltk/bindings/TextControlBinding.h"

#include <string_view>

#include <FL/Fl_Box.H>

#include "ui/kit/Input.h"
#include "ui/kit/fltk/bindings/EntryInput.h"
#include "ui/kit/fltk/look/Look.h"

namespace kit::fltk {

// The current group owns the widgets created here.
TextControlBinding::TextControlBinding(BTextControl& control, Box box) : control_(control) {
  const int divider = box.Divide(control.Divider());
  // FLTK's entry always starts its text at the left, so only the label's alignment counts.
  alignment for_label = B_ALIGN_LEFT;
  alignment for_text = B_ALIGN_LEFT;
  control.GetAlignment(&for_label, &for_text);
  if (divider > 0) {
    const Box left = box.Left(divider);
    label_ = new Fl_Box(FL_NO_BOX, left.x, left.y, left.w, left.h, nullptr);
    label_->copy_label(control.Label());
    label_->align(LabelAlign(for_label));
    Style(*label_);
  }
  const Box right = box.RightOf(divider);
  entry_ = new EntryInput(right.x, right.y, right.w, right.h, control);
  Style(*entry_);
  SetNavigable(*entry_, IsNavigable(control));
  StyleText(*entry_);
  entry_->when(FL_WHEN_CHANGED);
  entry_->callback(Edited, this);
  // Built before the window's thread starts, while the building thread owns the model: its
  // text goes into the entry in place, so a long value is not copied on the way.
  entry_->SetText(control.Text());
  entry_->position(0);  // a text longer than the entry shows its beginning
}

// Compared and handed on in place: the copy the window's thread made is the only one.
void TextControlBinding::Refresh(const kit::ViewState& state) {
  if (!state.text_unchanged && state.text != entry_->value()) entry_->SetText(state.text);
  entry_->SetProblem(state.problem);
  entry_->SetSuggestion(state.suggestion);
}

Fl_Widget* TextControlBinding::LabelWidget() const { return label_; }

Fl_Widget* TextControlBinding::Widget() const { return entry_; }

void TextControlBinding::Edited(Fl_Widget*, void* binding) {
  auto* self = static_cast<TextControlBinding*>(binding);
  const auto length = static_cast<std::size_t>(self->entry_->size());
  kit::input::Edit(self->control_, std::string_view(self->entry_->value(), length));
}

}  // namespace kit::fltk
