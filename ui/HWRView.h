#pragma once
// The "Hardware Settings" page: memory, the two floppy drives, the hard disk, the CD-ROM
// drive and the boot unit. The members point into the page's view tree, which owns them.
#include <View.h>

#include <string>

#include "PageLayout.h"

class BCheckBox;
class BMenu;
class BMenuField;
class BTextControl;
class Setting;

class HWRView : public BView {
 public:
  explicit HWRView(BRect frame);

  BTextControl* megsText;
  BTextControl* diskCText;
  BMenuField* diskCSizeField;
  BMenu* diskCSizeMenu;
  BMenuField* bootUnitField;
  BMenu* bootUnitMenu;
  BTextControl* floppyAText;
  BMenuField* floppyATypeField;
  BMenu* floppyATypeMenu;
  BCheckBox* floppyABox;
  BTextControl* floppyBText;
  BMenuField* floppyBTypeField;
  BMenu* floppyBTypeMenu;
  BCheckBox* floppyBBox;
  BTextControl* cdromText;
  BCheckBox* cdromBox;
  TextFields textFields;
  // The size label marked from the file's geometry when the page was built.
  std::string diskCSizeStartLabel;

 private:
  BMenuField* NewMenuField(BRect frame, const char* name, const char* label, BMenu* menu);
  void BuildTypeField(BRect frame, const char* name, const char* label, const Setting& type,
                      BMenuField*& field, BMenu*& menu);
  BCheckBox* AddStatusBox(BRect row, const char* name, const Setting& status, const char* whose);
  void BuildSizeField(BRect& row);
  void BuildBootField(BRect frame);
};

extern HWRView* hView;
