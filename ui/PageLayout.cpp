#include "PageLayout.h"

#include <Message.h>
#include <TextControl.h>
#include <View.h>

#include "MessageCodes.h"

BRect FirstRow(const BView& page) {
  BRect row = page.Bounds();
  row.InsetBy(kPageInset, kPageInset);
  row.bottom = row.top + kRowHeight;
  return row;
}

BTextControl* AddTextField(BView& page, BRect frame, const char* name, const char* label,
                           const char* text) {
  auto* field = new BTextControl(frame, name, label, text, new BMessage(kFieldMessage),
                                 B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
  page.AddChild(field);
  field->SetDivider(kDivider);
  field->SetAlignment(B_ALIGN_LEFT, B_ALIGN_LEFT);
  return field;
}

BTextControl* AddPathField(BView& page, BRect frame, const char* name, const char* label,
                           const char* text) {
  BTextControl* field = AddTextField(page, frame, name, label, text);
  field->SetHoldsPath(true);
  return field;
}
