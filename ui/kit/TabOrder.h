#pragma once
// The keyboard's Tab order of a window, the one both realisations follow: the navigable
// controls (B_NAVIGABLE or B_NAVIGABLE_JUMP) in reading order, top to bottom and then left
// to right in window coordinates. A tab view is one stop, for its row of tabs, and its
// pages' controls stand below it; each realisation skips the controls of the pages it does
// not show.
#include <vector>

#include "ui/kit/SupportDefs.h"

class BTabView;
class BView;
class BWindow;

namespace kit {

struct TabStop {
  BView* view;
  const BTabView* tabs;  // the tab view whose page holds it, or none
  int32 page;            // the tab of that page, or -1
};

// Whether Tab stops at the view (when it is a control or a tab view).
bool IsNavigable(const BView& view);

// Reads the window's tree: on the thread that owns it, or before the window is shown.
std::vector<TabStop> TabOrder(const BWindow& window);
// Where the focus starts in a window just shown: its first text field on the shown page
// (or outside the tab view), else its first stop; none without stops.
BView* FirstFocus(const BWindow& window);

}  // namespace kit
