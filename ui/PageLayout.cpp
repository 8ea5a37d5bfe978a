/*
 * Makes the rows and labelled text fields of the settings pages. A page takes its first row from
 * FirstRow, shifts it for each further field, and gets back a control that already shows its
 * setting's text and is paired with that setting in the page's list.
 */
#include "PageLayout.h"

#include <Message.h>
#include <TextControl.h>
#include <View.h>

#include "MessageCodes.h"
#include "config/settings/Settings.h"
#include "config/write/Writer.h"

BRect FirstRow(const BView& page) {
  // Bounds of (0, 0, 300, 200) give the row (20, 20, 280, 40).
  BRect row = page.Bounds();
  row.InsetBy(kPageInset, kPageInset);
  row.bottom = row.top + kRowHeight;
  return row;
}

BTextControl* AddTextField(BView& page, TextFields& fields, BRect frame, const char* name,
                           const char* label, config::TextField field) {
  const char* text = config::text_field_row(field).start->Text();
  auto* control = new BTextControl(frame, name, label, text, new BMessage(kFieldMessage),
                                   B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
  page.AddChild(control);
  control->SetDivider(kDivider);
  control->SetAlignment(B_ALIGN_LEFT, B_ALIGN_LEFT);
  fields.emplace_back(field, control);
  return control;
}

BTextControl* AddPathField(BView& page, TextFields& fields, BRect frame, const char* name,
                           const char* label, config::TextField field) {
  BTextControl* control = AddTextField(page, fields, frame, name, label, field);
  control->SetHoldsPath(true);
  // This message goes out at each change of the text, unlike the kFieldMessage given at
  // construction.
  control->SetModificationMessage(new BMessage(kPathEdited));
  return control;
}
