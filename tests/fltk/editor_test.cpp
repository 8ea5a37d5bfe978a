// The editor's own window on the FLTK realisation at each scale: every label of the three
// pages fits its box, every entry starts right of its divider, and the tab row holds its
// labels. Runs under an X server (scripts/xvfb-run.sh) in a temporary HOME and working
// directory with no resource file, so every page shows its defaults.
#include <Application.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/kit/fltk/FltkRealization.h"
#include "ui/kit/fltk/bindings/KitWindow.h"
#include "StartWindow.h"
#include "tests/support/StandardErrorCapture.h"

namespace {

namespace fs = std::filesystem;

kit::fltk::FltkRealization& Real() {
  return static_cast<kit::fltk::FltkRealization&>(kit::TheRealization());
}

void Collect(Fl_Widget* widget, std::vector<Fl_Widget*>& into) {
  into.push_back(widget);
  if (Fl_Group* group = widget->as_group())
    for (int i = 0; i < group->children(); ++i) Collect(group->child(i), into);
}

int LabelWidth(const Fl_Widget& widget) {
  int w = 0;
  int h = 0;
  widget.measure_label(w, h);
  return w;
}

class EditorWindowTest : public ::testing::TestWithParam<double> {
 protected:
  EditorWindowTest() : old_cwd_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "editor-fltk-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::current_path(root_);
    setenv("HOME", root_.c_str(), 1);
    Real().UseScale(kit::fltk::Scale(GetParam()));
    window_ = new StartWindow(BRect(300, 200, 780, 600));
    window_->Show();
    Collect(Real().WindowOf(*window_), widgets_);
  }

  ~EditorWindowTest() override {
    window_->Quit();
    Real().UseScale(kit::fltk::Scale(1));
    fs::current_path(old_cwd_);
    fs::remove_all(root_);
  }

  BApplication app_{"application/x-fltk-editor-test"};
  fs::path old_cwd_;
  fs::path root_;
  StandardErrorCapture errors_;  // "could not open file ..."
  StartWindow* window_ = nullptr;
  std::vector<Fl_Widget*> widgets_;
};

// A control's label box stands just before its entry or pop-up in the same group.
const Fl_Widget* LabelBoxBefore(const Fl_Widget& widget) {
  const Fl_Group* parent = widget.parent();
  const int index = parent->find(widget);
  return index > 0 ? dynamic_cast<const Fl_Box*>(parent->child(index - 1)) : nullptr;
}

TEST_P(EditorWindowTest, EveryLabelFitsAndEveryEntryStartsRightOfItsDivider) {
  ASSERT_EQ(Real().WindowOf(*window_)->w(), kit::fltk::Scale(GetParam()).Pixel(481));
  int labels = 0;
  int entries = 0;
  for (const Fl_Widget* widget : widgets_) {
    const char* label = widget->label();
    if (dynamic_cast<const Fl_Box*>(widget) != nullptr && label != nullptr && *label != '\0') {
      ++labels;
      fl_font(widget->labelfont(), widget->labelsize());
      EXPECT_LE(LabelWidth(*widget), widget->w()) << "label \"" << label << "\" is cut";
      EXPECT_LE(fl_height(), widget->h()) << "label \"" << label << "\" is cut";
    }
    const bool is_control = dynamic_cast<const Fl_Input*>(widget) != nullptr ||
                            dynamic_cast<const Fl_Menu_Button*>(widget) != nullptr;
    if (!is_control) continue;
    if (const Fl_Widget* before = LabelBoxBefore(*widget)) {
      ++entries;
      EXPECT_EQ(before->x() + before->w(), widget->x()) << "after \"" << before->label() << "\"";
      EXPECT_LT(before->x() + LabelWidth(*before), widget->x()) << before->label();
    }
    if (auto* popup = dynamic_cast<const Fl_Menu_Button*>(widget)) {
      EXPECT_LT(LabelWidth(*popup), popup->w()) << "pop-up \"" << popup->label() << "\"";
    }
  }
  // The pages' labelled fields were all seen, not a window without them.
  EXPECT_GE(labels, 15);
  EXPECT_GE(entries, 15);
}

// Check boxes and buttons hold their labels beside their marks; the tab row is as tall as
// its text needs.
TEST_P(EditorWindowTest, BoxesButtonsAndTabsHoldTheirLabels) {
  int checks = 0;
  for (const Fl_Widget* widget : widgets_) {
    if (auto* check = dynamic_cast<const Fl_Check_Button*>(widget)) {
      ++checks;
      // The mark is as wide as the text is high, with the box's frame and a gap each side.
      const int mark = check->labelsize() + 2 * (Fl::box_dx(check->box()) + 2);
      EXPECT_LE(mark + LabelWidth(*check), check->w()) << check->label();
    } else if (auto* tabs = dynamic_cast<const Fl_Tabs*>(widget)) {
      fl_font(tabs->child(0)->labelfont(), tabs->child(0)->labelsize());
      EXPECT_LE(fl_height(), tabs->child(0)->y() - tabs->y());
    } else if (auto* button = dynamic_cast<const Fl_Button*>(widget)) {
      const bool arrow = dynamic_cast<const Fl_Return_Button*>(button) != nullptr;
      EXPECT_LT(LabelWidth(*button) + (arrow ? button->h() : 0), button->w()) << button->label();
    }
  }
  EXPECT_GE(checks, 3);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, EditorWindowTest, ::testing::Values(1.0, 1.5, 2.0));

}  // namespace
