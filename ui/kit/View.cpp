#include "ui/kit/View.h"

#include <algorithm>

#include "ui/kit/ChangeNotice.h"
#include "ui/kit/Window.h"

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), frame_(frame), resizing_mode_(resizingMode), flags_(flags) {}

// Each child leaves this view's list as it is deleted.
BView::~BView() {
  while (!children_.empty()) delete children_.back();
  // Runs last, when the children are already gone; each of them has cleared the window's focus if
  // it held it.
  LeaveParent();
}

// The focus that leaves the window stops being it, silently: the view may be half
// destroyed already.
void BView::LeaveParent() {
  if (window_ != nullptr && window_->CurrentFocus() != nullptr &&
      Contains(window_->CurrentFocus()))
    window_->focus_ = nullptr;
  // A view without a parent but with a window is top-level, so it stands in the window's own list.
  if (parent_ != nullptr)
    std::erase(parent_->children_, this);
  else if (window_ != nullptr)
    std::erase(window_->children_, this);
  parent_ = nullptr;
}

BRect BView::Frame() const { return frame_; }

BRect BView::Bounds() const { return BRect(0, 0, frame_.Width(), frame_.Height()); }

void BView::MoveTo(float x, float y) { frame_.OffsetTo(x, y); }

void BView::ResizeTo(float width, float height) {
  // Width is the distance between the edges, matching BRect::Width, so left 10 and width 100 give
  // right 110.
  frame_.right = frame_.left + width;
  frame_.bottom = frame_.top + height;
}

uint32 BView::ResizingMode() const { return resizing_mode_; }

uint32 BView::Flags() const { return flags_; }

void BView::AddChild(BView* child, BView* before) {
  // A view that already has a place must be removed from it first. A refused child is silently
  // left with its caller, who still has to delete it.
  if (child == nullptr || child == this || child->parent_ != nullptr || child->window_ != nullptr)
    return;
  // When `before` is null or not a child of this view, find returns the end and the child is
  // appended.
  children_.insert(std::find(children_.begin(), children_.end(), before), child);
  child->parent_ = this;
  if (window_ != nullptr) child->SetWindow(window_);
}

bool BView::RemoveChild(BView* child) {
  if (child == nullptr || child->parent_ != this) return false;
  // LeaveParent needs the child's window pointer to clear the focus, so it must run before
  // SetWindow resets that pointer.
  child->LeaveParent();
  if (window_ != nullptr) child->SetWindow(nullptr);
  return true;
}

int32 BView::CountChildren() const { return static_cast<int32>(children_.size()); }

BView* BView::ChildAt(int32 index) const {
  if (index < 0 || index >= CountChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

BView* BView::Parent() const { return parent_; }

BWindow* BView::Window() const { return window_; }

void BView::SetViewColor(rgb_color color) {
  view_color_ = color;
  NotifyChanged();
}

rgb_color BView::ViewColor() const { return view_color_; }

void BView::SetToolTip(const char* text) { tool_tip_ = text != nullptr ? text : ""; }

const char* BView::ToolTipText() const { return tool_tip_.c_str(); }

BRect BView::ConvertToWindow(BRect rect) const {
  // Climbs to the top-level view, adding each frame's corner and each parent's child origin. A
  // control at top 10, in a page at top 0 of a top-level tab view at top 50, gets 10 + 0 + 24 + 50
  // = 84.
  for (const BView* view = this; view != nullptr; view = view->parent_) {
    rect.OffsetBy(view->frame_.left, view->frame_.top);
    if (view->parent_ != nullptr) {
      const BPoint origin = view->parent_->ChildOrigin();
      rect.OffsetBy(origin.x, origin.y);
    }
  }
  return rect;
}

// Taking the focus always tells the realisation, even when the model says the view has it
// already: the user may have moved the screen's focus since.
void BView::MakeFocus(bool focus) {
  if (window_ == nullptr) return;
  if (focus) {
    window_->focus_ = this;
    kit::ChangeNotice::Send(*this, true);
  } else if (window_->focus_ == this) {
    // Giving up the focus changes only the window's record; no notice is sent.
    window_->focus_ = nullptr;
  }
}

bool BView::IsFocus() const { return window_ != nullptr && window_->CurrentFocus() == this; }

BPoint BView::ChildOrigin() const { return BPoint(0, 0); }

void BView::AttachedToWindow(BWindow*) {}

void BView::DetachedFromWindow() {}

void BView::NotifyChanged() { kit::ChangeNotice::Send(*this); }

kit::ViewState BView::ShownState() const {
  kit::ViewState state;
  state.color = view_color_;
  return state;
}

void BView::SetWindow(BWindow* window) {
  // The hook runs before window_ changes, so an override can still reach the window it is leaving.
  // AttachedToWindow(nullptr) follows once the pointer is cleared.
  if (window_ != nullptr && window == nullptr) DetachedFromWindow();
  window_ = window;
  AttachedToWindow(window);
  // Children follow their parent, so during a parent's AttachedToWindow its children still have
  // their previous window pointer.
  for (BView* child : children_) child->SetWindow(window);
}

bool BView::Contains(const BView* view) const {
  // Only addresses are compared and `view` is never dereferenced, so the pointer may belong to a
  // view that has since been deleted.
  if (view == this) return true;
  return std::any_of(children_.begin(), children_.end(),
                     [view](const BView* child) { return child->Contains(view); });
}
