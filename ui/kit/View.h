#pragma once
// A view: a rectangle in its parent's coordinates with a name, a resizing mode and flags.
// The view tree is a parent pointer and a list of children; a view owns its children.
// Once its window is shown, a view belongs to the window's thread: code reads and changes
// it there, or on another thread that holds the window's lock.
#include <string>
#include <vector>

#include "ui/kit/GraphicsDefs.h"
#include "ui/kit/Handler.h"
#include "ui/kit/InterfaceDefs.h"
#include "ui/kit/Point.h"
#include "ui/kit/Rect.h"
#include "ui/kit/ViewState.h"

class BWindow;

class BView : public BHandler {
 public:
  BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
  ~BView() override;  // deletes the children first, then leaves the parent

  BRect Frame() const;   // in the parent's coordinates
  BRect Bounds() const;  // (0, 0, width, height)
  // Layout is settled before the window is shown; these do not reach the screen later.
  void MoveTo(float x, float y);
  void ResizeTo(float width, float height);
  uint32 ResizingMode() const;
  uint32 Flags() const;

  // Appends the child (before `before` when given); this view owns it from then on.
  void AddChild(BView* child, BView* before = nullptr);
  bool RemoveChild(BView* child);  // hands ownership back to the caller
  int32 CountChildren() const;
  BView* ChildAt(int32 index) const;
  BView* Parent() const;
  BWindow* Window() const;  // the window of the tree, or none

  void SetViewColor(rgb_color color);
  rgb_color ViewColor() const;

  // The text shown while the pointer rests on the view; empty for none. Set before the
  // window is shown.
  void SetToolTip(const char* text);
  const char* ToolTipText() const;

  // Where the view stands in its window's coordinates.
  BRect ConvertToWindow(BRect rect) const;
  // Where the children's coordinates start within this view's frame: its top-left corner,
  // unless a subclass keeps a part of itself for its own use (a tab view's row of tabs).
  virtual BPoint ChildOrigin() const;

  // The view takes its window's keyboard focus (true), or gives it up when it has it
  // (false). A view outside a window cannot take it.
  void MakeFocus(bool focus = true);
  bool IsFocus() const;

  // What the view shows on screen, copied for the realisation; each kind of view adds
  // what it shows to what its base class shows.
  virtual kit::ViewState ShownState() const;

 protected:
  // The layer tells a view when its tree joins a window (or leaves it with nullptr).
  virtual void AttachedToWindow(BWindow* window);
  // Called while the tree still belongs to its window, just before it leaves it.
  virtual void DetachedFromWindow();
  // The realisation is handed the view's ShownState after it changed.
  void NotifyChanged();

 private:
  friend class BWindow;
  void SetWindow(BWindow* window);
  bool Contains(const BView* view) const;  // this view or one of its descendants
  void LeaveParent();

  BRect frame_;
  uint32 resizing_mode_;
  uint32 flags_;
  rgb_color view_color_{255, 255, 255, 255};
  std::string tool_tip_;
  BView* parent_ = nullptr;
  BWindow* window_ = nullptr;
  std::vector<BView*> children_;
};
