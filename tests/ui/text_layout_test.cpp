// The editor's window laid out in terminal cells: where every control of the three pages
// stands at 80 x 24, that all of it is readable there, and how a larger or a too small
// terminal changes that.
#include <gtest/gtest.h>

#include <Window.h>

#include <string>

#include "ui/kit/text/CellLayout.h"
#include "EditorSession.h"
#include "ui/kit/text/Form.h"
#include "ui/kit/text/Utf8.h"

namespace {

using kit::text::CellLayout;
using kit::text::Form;
using kit::text::Kind;
using kit::text::Span;

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    BWindow* window = be_app->WindowAt(0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(kit::driver::WaitIdle(*window));
    window->Lock();
    form = kit::text::Describe(*window);
    window->Unlock();
  }

  // The index of the item that stands for the named view.
  size_t Index(const std::string& name) const {
    for (size_t i = 0; i < form->items.size(); ++i)
      if (name == form->items[i].view->Name()) return i;
    ADD_FAILURE() << "no item " << name;
    return 0;
  }

  EditorSession session;
  std::unique_ptr<Form> form;
};

struct Expected {
  const char* name;
  Span label;  // width 0: no label of its own
  Span field;
};

// Rows: the title, the tab row, its rule, a blank row, then one row per distinct top.
const Expected kAt80x24[] = {
    {"fHWRmegs", {4, 2, 17}, {4, 26, 12}},
    {"fHWRffile", {5, 2, 22}, {5, 26, 53}},
    {"mfHWRastat", {6, 2, 12}, {6, 26, 16}},
    {"cHWRaenab", {}, {6, 44, 12}},
    {"fHWRbfile", {7, 2, 22}, {7, 26, 53}},
    {"mfHWRbstat", {8, 2, 12}, {8, 26, 16}},
    {"cHWRbenab", {}, {8, 44, 12}},
    {"fHWRcfile", {9, 2, 17}, {9, 26, 53}},
    {"mfHWRcsize", {10, 2, 12}, {10, 26, 10}},
    {"fHWRcdrom", {11, 2, 15}, {11, 26, 53}},
    {"cHWRcdenab", {}, {12, 44, 12}},
    {"mfHWRfstat", {13, 2, 9}, {13, 26, 19}},
    {"fSYSlog", {4, 2, 13}, {4, 25, 54}},
    {"fSYSips", {5, 2, 3}, {5, 25, 12}},
    {"fSYSvga", {6, 2, 19}, {6, 25, 12}},
    {"fSYSkey", {7, 2, 21}, {7, 25, 12}},
    {"fSYSfcd", {8, 2, 12}, {8, 25, 12}},
    {"fROMvga", {4, 2, 12}, {4, 17, 62}},
    {"fROMbios", {5, 2, 13}, {5, 17, 62}},
    {"fROMaddr", {6, 2, 13}, {6, 17, 62}},
    {"START", {}, {22, 2, 8}},
    {"END", {}, {22, 12, 12}},
};

bool Overlap(const Span& a, const Span& b) {
  return a.width > 0 && b.width > 0 && a.row == b.row && a.col < b.col + b.width &&
         b.col < a.col + a.width;
}

TEST_F(TextLayoutTest, EveryControlHasItsCellAt80x24) {
  const CellLayout layout = kit::text::LayOut(*form, 80, 24);
  ASSERT_TRUE(layout.fits);
  EXPECT_EQ(form->items.size(), std::size(kAt80x24));
  for (const Expected& expected : kAt80x24) {
    const size_t i = Index(expected.name);
    EXPECT_EQ(layout.items[i].label, expected.label) << expected.name;
    EXPECT_EQ(layout.items[i].field, expected.field) << expected.name;
  }
  EXPECT_EQ(layout.title, (Span{0, 32, 15}));
  ASSERT_EQ(layout.tabs.size(), 3u);
  EXPECT_EQ(layout.tabs[0], (Span{1, 2, 19}));
  EXPECT_EQ(layout.tabs[1], (Span{1, 22, 17}));
  EXPECT_EQ(layout.tabs[2], (Span{1, 40, 19}));
  EXPECT_EQ(layout.hint_row, 23);
}

// Whatever the page, nothing shown together overlaps, every label is whole and every part
// ends before the last column; each menu's pop-up holds its longest choice.
TEST_F(TextLayoutTest, NothingOverlapsAndNothingIsCut) {
  const CellLayout layout = kit::text::LayOut(*form, 80, 24);
  for (int page = 0; page < 3; ++page) {
    std::vector<Span> spans(layout.tabs.begin(), layout.tabs.end());
    spans.push_back(layout.title);
    for (size_t i = 0; i < form->items.size(); ++i) {
      const kit::text::Item& item = form->items[i];
      if (item.page != page && item.page != -1) continue;
      const kit::text::ItemCells& cells = layout.items[i];
      if (cells.label.width > 0) {
        EXPECT_EQ(cells.label.width, kit::text::CellWidth(item.label)) << item.label;
      }
      if (item.kind == Kind::kMenu) {
        for (const std::string& choice : item.choices)
          EXPECT_GE(cells.field.width, kit::text::CellWidth(choice) + 4) << choice;
      }
      for (const Span& span : {cells.label, cells.field}) {
        if (span.width == 0) continue;
        EXPECT_LE(span.col + span.width, 79) << item.label;
        EXPECT_GT(span.row, layout.rule_row) << item.label;
        EXPECT_LT(span.row, layout.hint_row) << item.label;
        for (const Span& other : spans) EXPECT_FALSE(Overlap(span, other)) << item.label;
        spans.push_back(span);
      }
    }
  }
}

// Columns come from the labels, so a wider terminal gives the long fields the room and
// leaves every other position alone; one too small says how large it must be.
TEST_F(TextLayoutTest, ALargerTerminalWidensTheLongFieldsOnly) {
  const CellLayout small = kit::text::LayOut(*form, 80, 24);
  const CellLayout large = kit::text::LayOut(*form, 132, 43);
  ASSERT_TRUE(large.fits);
  const size_t path = Index("fHWRffile");
  EXPECT_EQ(large.items[path].field, (Span{5, 26, 105}));
  const size_t megs = Index("fHWRmegs");
  EXPECT_EQ(large.items[megs].field, small.items[megs].field);
  EXPECT_EQ(large.items[Index("START")].field, (Span{41, 2, 8}));

  const CellLayout narrow = kit::text::LayOut(*form, 59, 24);
  EXPECT_FALSE(narrow.fits);
  EXPECT_EQ(narrow.need_cols, 60);
  EXPECT_EQ(narrow.need_rows, 17);
  EXPECT_FALSE(kit::text::LayOut(*form, 80, 16).fits);
  EXPECT_TRUE(kit::text::LayOut(*form, 60, 17).fits);
}

}  // namespace
