#pragma once
// A menu of items, appended in order and owned by the menu.
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/InterfaceDefs.h"
#include "ui/kit/MenuItem.h"

class BMenuField;

class BMenu {
 public:
  explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
  virtual ~BMenu();
  BMenu(const BMenu&) = delete;
  BMenu& operator=(const BMenu&) = delete;

  const char* Name() const;
  bool AddItem(BMenuItem* item);  // appended at the end; the menu owns it
  int32 CountItems() const;
  BMenuItem* ItemAt(int32 index) const;
  BMenuItem* FindItem(const char* label) const;  // whole-label comparison, case included
  BMenuItem* FindMarked() const;                 // the marked item, or none

  // In label-from-marked mode one item at a time is marked and the field that holds the
  // menu shows the marked item's label, or the menu's name while none is marked.
  void SetLabelFromMarked(bool flag);
  bool IsLabelFromMarked() const;

  BMenuField* Field() const;  // the field that owns the menu, or none

 private:
  friend class BMenuItem;
  friend class BMenuField;
  void Mark(BMenuItem* item, bool flag);
  // Unmarks every item but `keep`; true when one was unmarked.
  bool UnmarkAllBut(const BMenuItem* keep);
  void NotifyField();

  std::string name_;
  menu_layout layout_;
  std::vector<std::unique_ptr<BMenuItem>> items_;
  bool label_from_marked_ = false;
  BMenuField* field_ = nullptr;
};
