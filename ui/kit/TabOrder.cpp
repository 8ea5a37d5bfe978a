/*
 * Builds the list of Tab stops in two steps: Collect walks the view tree and records each
 * navigable stop with the tab page holding it, then TabOrder sorts the stops by their place in the
 * window. FirstFocus picks from that sorted list.
 */
#include "ui/kit/TabOrder.h"

#include <algorithm>

#include "ui/kit/Control.h"
#include "ui/kit/InterfaceDefs.h"
#include "ui/kit/MenuField.h"
#include "ui/kit/TextControl.h"
#include "ui/kit/TabView.h"
#include "ui/kit/Window.h"

namespace kit {
namespace {

// Controls hold their own parts (a text control's text view): only plain views and tab
// views are descended into.
void Collect(BView& view, const BTabView* holder, int32 page, std::vector<TabStop>& stops) {
  if (auto* tabs = dynamic_cast<BTabView*>(&view)) {
    if (IsNavigable(*tabs)) stops.push_back({tabs, holder, page});
    for (int32 i = 0; i < tabs->CountTabs(); ++i)
      if (BView* contents = tabs->TabAt(i)->View()) Collect(*contents, tabs, i, stops);
    // AddTab also makes each page's contents a child of the tab view, so going on to the child
    // loop would collect them a second time, without their own page.
    return;
  }
  if (dynamic_cast<BControl*>(&view) != nullptr || dynamic_cast<BMenuField*>(&view) != nullptr) {
    if (IsNavigable(view)) stops.push_back({&view, holder, page});
    return;
  }
  for (int32 i = 0; i < view.CountChildren(); ++i) Collect(*view.ChildAt(i), holder, page, stops);
}

BRect InWindow(const BView& view) {
  // A frame is in its parent's coordinates, so the parent converts it; a view without a parent is
  // taken as already in the window's.
  return view.Parent() != nullptr ? view.Parent()->ConvertToWindow(view.Frame()) : view.Frame();
}

}  // namespace

bool IsNavigable(const BView& view) {
  return (view.Flags() & (B_NAVIGABLE | B_NAVIGABLE_JUMP)) != 0;
}

std::vector<TabStop> TabOrder(const BWindow& window) {
  std::vector<TabStop> stops;
  for (int32 i = 0; i < window.CountChildren(); ++i)
    Collect(*window.ChildAt(i), nullptr, -1, stops);
  // Tops are compared exactly: 10 comes before 10.5 even when it lies further right. Stops with
  // equal top and left keep the order of the tree walk.
  std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) {
    const BRect first = InWindow(*a.view);
    const BRect second = InWindow(*b.view);
    return first.top != second.top ? first.top < second.top : first.left < second.left;
  });
  return stops;
}

BView* FirstFocus(const BWindow& window) {
  const std::vector<TabStop> stops = TabOrder(window);
  for (const TabStop& stop : stops) {
    const bool shown = stop.tabs == nullptr || stop.tabs->Selection() == stop.page;
    if (shown && dynamic_cast<BTextControl*>(stop.view) != nullptr) return stop.view;
  }
  return stops.empty() ? nullptr : stops.front().view;
}

}  // namespace kit
