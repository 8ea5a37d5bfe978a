#pragma once
// A labelled pop-up menu. The field owns its menu.
#include <memory>
#include <string>

#include "ui/kit/Menu.h"
#include "ui/kit/View.h"

class BMenuField : public BView {
 public:
  BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
             uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
             uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BMenuField() override;

  const char* Label() const;
  BMenu* Menu() const;
  void SetDivider(float position);
  float Divider() const;
  void SetAlignment(alignment label);
  alignment Alignment() const;

  // What the field shows on its pop-up: the marked item's label in label-from-marked mode,
  // otherwise (or while none is marked) the menu's name.
  std::string ShownLabel() const;

  kit::ViewState ShownState() const override;  // adds the shown label and the marks

 private:
  std::string label_;
  std::unique_ptr<BMenu> menu_;
  float divider_ = 0;
  alignment alignment_ = B_ALIGN_LEFT;
};
