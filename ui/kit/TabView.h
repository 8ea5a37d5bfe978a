#pragma once
// Pages under labelled tabs, in the order added, one shown at a time.
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/View.h"

class BTab {
 public:
  explicit BTab(BView* contents = nullptr);
  virtual ~BTab();
  BTab(const BTab&) = delete;
  BTab& operator=(const BTab&) = delete;

  void SetLabel(const char* label);
  const char* Label() const;
  BView* View() const;

 private:
  friend class BTabView;
  std::string label_;
  BView* view_ = nullptr;
};

class BTabView : public BView {
 public:
  BTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
           uint32 resizingMode = B_FOLLOW_ALL,
           uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP |
                          B_FRAME_EVENTS | B_NAVIGABLE);
  ~BTabView() override;

  // The height of the tab row: one fixed figure of the layer.
  float TabHeight() const;
  // The pages stand below the tab row, so their frames count from there.
  BPoint ChildOrigin() const override;

  // The page becomes the contents of a new last tab (a child of the tab view, which owns
  // both); the tab is created when none is given.
  void AddTab(BView* target, BTab* tab = nullptr);
  int32 CountTabs() const;
  BTab* TabAt(int32 index) const;
  void Select(int32 index);
  int32 Selection() const;

  kit::ViewState ShownState() const override;  // adds the selection as the value

 private:
  std::vector<std::unique_ptr<BTab>> tabs_;
  int32 selection_ = 0;
};
