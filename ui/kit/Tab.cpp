/*
 * A tab keeps its own copy of the label and an unowned contents pointer.
 */
#include "TabView.h"

BTab::BTab(BView* contents) : view_(contents) {}

BTab::~BTab() = default;

void BTab::SetLabel(const char* label) { label_ = label != nullptr ? label : ""; }

const char* BTab::Label() const { return label_.c_str(); }

BView* BTab::View() const { return view_; }
