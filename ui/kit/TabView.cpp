/*
 * Pairs each tab with its contents and keeps the index of the selected one. AddTab owns the tab
 * and hands the contents to the view tree; Select changes the index and sends a notice, and
 * ShownState reports the index as the view's value.
 */
#include "ui/kit/TabView.h"

#include "ui/kit/ChangeNotice.h"

namespace {
// The tab row's height; the real windows lay their tabs out with the same figure.
constexpr float kTabHeight = 24.0f;
}  // namespace

BTab::BTab(BView* contents) : view_(contents) {}

BTab::~BTab() = default;

void BTab::SetLabel(const char* label) { label_ = label != nullptr ? label : ""; }

const char* BTab::Label() const { return label_.c_str(); }

BView* BTab::View() const { return view_; }

BTabView::BTabView(BRect frame, const char* name, button_width, uint32 resizingMode,
                   uint32 flags)
    : BView(frame, name, resizingMode, flags) {}

BTabView::~BTabView() = default;

float BTabView::TabHeight() const { return kTabHeight; }

BPoint BTabView::ChildOrigin() const { return BPoint(0, kTabHeight); }

void BTabView::AddTab(BView* target, BTab* tab) {
  // A null tab gets a fresh one with an empty label, so every call adds exactly one page.
  std::unique_ptr<BTab> owned(tab != nullptr ? tab : new BTab());
  // Replaces whatever contents the tab was constructed with. They may be null, so callers of
  // View() must check.
  owned->view_ = target;
  if (target != nullptr) AddChild(target);
  tabs_.push_back(std::move(owned));
}

int32 BTabView::CountTabs() const { return static_cast<int32>(tabs_.size()); }

BTab* BTabView::TabAt(int32 index) const {
  if (index < 0 || index >= CountTabs()) return nullptr;
  return tabs_[static_cast<size_t>(index)].get();
}

void BTabView::Select(int32 index) {
  if (index < 0 || index >= CountTabs()) return;
  // Selecting the current tab again sends no notice.
  if (selection_ == index) return;
  selection_ = index;
  NotifyChanged();
}

int32 BTabView::Selection() const { return selection_; }

kit::ViewState BTabView::ShownState() const {
  kit::ViewState state = BView::ShownState();
  state.value = selection_;
  return state;
}
