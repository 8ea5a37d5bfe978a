// The controls' state after start-up, for resource files of different kinds.
#include <gtest/gtest.h>

#include <CheckBox.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <TextControl.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EditorSession.h"
#include "Fixtures.h"
#include "HWRView.h"
#include "ROMView.h"
#include "SYSView.h"
#include "config/settings/Tables.h"

namespace {

// What a control shows: a field's text, a pop-up's label, "on" or "off" for a box.
std::string ShownBy(BView* view) {
  // A pointer cast yields null for another class and for a null view. A name that FindView() does
  // not find thus ends in the last return, and the comparison fails with a readable text instead
  // of a crash.
  if (auto* text = dynamic_cast<BTextControl*>(view)) return text->Text();
  if (auto* field = dynamic_cast<BMenuField*>(view)) return field->ShownLabel();
  if (auto* box = dynamic_cast<BCheckBox*>(view)) {
    return box->Value() == B_CONTROL_ON ? "on" : "off";
  }
  return "(no such control)";
}

// A pop-up shows its marked item's label, or its menu's name while nothing is marked.
void ExpectShownLabelFollowsMark(const BMenuField& field) {
  // With no file read, for example, nothing is marked in drive A's type menu and the field shows
  // the menu's name, "Type".
  const BMenuItem* marked = field.Menu()->FindMarked();
  EXPECT_EQ(field.ShownLabel(), marked != nullptr ? marked->Label() : field.Menu()->Name())
      << field.Name();
}

// Where the case's file is written before the editor starts; kNowhere writes none, which is a
// different case from an empty file.
enum class Where { kNowhere, kHome, kWork };

// One resource file and what the controls must show for it. `shown` may name just the controls the
// case is about; the others are then not compared.
struct PageCase {
  const char* name;
  Where where;
  const char* file;
  std::vector<std::pair<const char*, const char*>> shown;  // view name, what it shows
  // The expected length of drive C's size menu: 9 when the file's geometry matches a listed size,
  // 10 when "Other" had to be added.
  int size_items;
};

// The state of a page that no file touched.
const std::vector<std::pair<const char*, const char*>> kUntouched = {
    {"fHWRmegs", ""},    {"fHWRffile", ""},   {"mfHWRastat", "Type"}, {"cHWRaenab", "off"},
    {"fHWRbfile", ""},   {"mfHWRbstat", "Type"}, {"cHWRbenab", "off"}, {"fHWRcfile", ""},
    {"mfHWRcsize", "Other"}, {"fHWRcdrom", ""}, {"cHWRcdenab", "off"}, {"mfHWRfstat", "Unit"},
    {"fSYSlog", ""},     {"fSYSips", ""},     {"fSYSvga", ""},        {"fSYSkey", ""},
    {"fSYSfcd", ""},     {"fROMvga", ""},     {"fROMbios", ""},       {"fROMaddr", ""},
};

// The entries copy kUntouched, so it has to be defined above them. Sizes are matched by the
// product of the geometry: cyl=0615 read as decimal gives 615 * 4 * 17 = 41820 sectors, or " 20
// MB", while octal would give 397 cylinders. 1024 * 16 * 63 sectors of 512 bytes are exactly 504
// MB. Labels below 100 MB start with a space, which is part of the text compared.
const PageCase kPageCases[] = {
    {"no file anywhere", Where::kNowhere, "", kUntouched, 10},
    {"an empty file", Where::kHome, "", kUntouched, 10},
    {"every directive",
     Where::kHome,
     kFullFile,
     {{"fHWRmegs", "32"},
      {"fHWRffile", "/dev/fd0"},
      {"mfHWRastat", "3.5\" 1.44 MB"},
      {"cHWRaenab", "on"},
      {"fHWRbfile", "b.img"},
      {"mfHWRbstat", "3.5\" 720 KB"},
      {"cHWRbenab", "off"},
      {"fHWRcfile", "c.img"},
      {"mfHWRcsize", " 30 MB"},
      {"fHWRcdrom", "/dev/cdrom"},
      {"cHWRcdenab", "on"},
      {"mfHWRfstat", "C: Hard Drive"},
      {"fSYSlog", "emu.log"},
      {"fSYSips", "1000000"},
      {"fSYSvga", "300000"},
      {"fSYSkey", "250"},
      {"fSYSfcd", "500"},
      {"fROMvga", "vgabios.bin"},
      {"fROMbios", "bios.bin"},
      {"fROMaddr", "0xf0000"}},
     9},
    {"the working directory's file wins", Where::kWork, "megs: 64\n", {{"fHWRmegs", "64"}}, 10},
    {"the later of two values", Where::kHome, "megs: 16\nmegs: 48\n", {{"fHWRmegs", "48"}}, 10},
    {"a leading zero is decimal", Where::kHome, "diskc: file=c.img, cyl=0615, heads=4, spt=17\n",
     {{"mfHWRcsize", " 20 MB"}}, 9},
    {"any geometry with a row's product", Where::kHome,
     "diskc: file=c.img, cyl=612, heads=2, spt=17\n", {{"mfHWRcsize", " 10 MB"}}, 9},
    {"the largest size", Where::kHome, "diskc: file=c.img, cyl=1024, heads=16, spt=63\n",
     {{"mfHWRcsize", "504 MB"}}, 9},
    {"cylinders that are no number", Where::kHome, "diskc: file=c.img, cyl=abc, heads=4, spt=17\n",
     {{"mfHWRcsize", "Other"}, {"fHWRcfile", "c.img"}}, 10},
    {"a type without a status", Where::kHome, "floppya: 1_2=/dev/fd1\n",
     {{"mfHWRastat", "5.25\" 1.2 MB"}, {"cHWRaenab", "off"}, {"fHWRffile", "/dev/fd1"}}, 10},
    {"a status without a type", Where::kHome, "floppyb: status=inserted\n",
     {{"mfHWRbstat", "Type"}, {"cHWRbenab", "on"}, {"fHWRbfile", ""}}, 10},
    {"an ejected CD-ROM", Where::kHome, "cdromd: dev=/dev/cd0, status=ejected\n",
     {{"fHWRcdrom", "/dev/cd0"}, {"cHWRcdenab", "off"}}, 10},
    {"boot from the floppy", Where::kHome, "boot: a\n", {{"mfHWRfstat", "A: Floppy Drive"}}, 10},
    {"an unknown boot unit", Where::kHome, "boot: A\n", {{"mfHWRfstat", "Unit"}}, 10},
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace as
// PageCase. Failures then print the case's name instead of the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

// Empty because the session is a local of the test body, where the files are written before it
// starts.
class PageStateTest : public testing::TestWithParam<PageCase> {};

TEST_P(PageStateTest, ControlsShowTheFile) {
  const PageCase& c = GetParam();
  EditorSession session;
  if (c.where == Where::kHome) session.WriteHomeFile(c.file);
  if (c.where == Where::kWork) {
    // The home file has a value of its own, so that 64 on the page proves the working directory's
    // file was preferred, not merely that it was the only one.
    session.WriteHomeFile("megs: 8\n");
    session.WriteWorkFile(c.file);
  }
  // The files have to exist by now, because the controls are checked for what the editor reads at
  // start.
  session.Start();
  BWindow& window = *be_app->WindowAt(0);

  for (const auto& [name, shown] : c.shown) {
    EXPECT_EQ(ShownBy(kit::driver::FindView(window, name)), shown) << name;
  }
  // Checked in every case, even for pop-ups that `shown` does not name.
  for (const BMenuField* field : {hView->floppyATypeField, hView->floppyBTypeField,
                                  hView->diskCSizeField, hView->bootUnitField}) {
    ExpectShownLabelFollowsMark(*field);
  }
  EXPECT_EQ(hView->diskCSizeMenu->CountItems(), c.size_items);
  // Unlike the other pop-ups, this one has a mark in every case: where no listed size fits,
  // "Other" is added and marked. That is why an untouched page shows "Other" and not the menu's
  // name, "Size".
  EXPECT_NE(hView->diskCSizeMenu->FindMarked(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, PageStateTest, testing::ValuesIn(kPageCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "an
                           // empty file" becomes "an_empty_file". The results must also be unique:
                           // two case names that differ only in punctuation would clash.
                           std::string name;
                           // The cast is needed because isalnum() is undefined for negative
                           // values, and a plain char may be negative.
                           for (const char* p = info.param.name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

std::vector<std::string> Labels(const BMenu& menu) {
  std::vector<std::string> labels;
  for (int32 i = 0; i < menu.CountItems(); ++i) labels.emplace_back(menu.ItemAt(i)->Label());
  return labels;
}

// The menus list the tables in their order; "Other" is only ever the tenth size.
TEST(PageMenusTest, ItemsFollowTheTables) {
  // No file is written, so no size matches and the size menu has its tenth item.
  EditorSession session;
  session.Start();

  std::vector<std::string> types, sizes, units;
  for (const config::FloppyType& type : config::kFloppyTypes) types.emplace_back(type.label);
  for (const config::DiskSize& size : config::kDiskSizes) sizes.emplace_back(size.label);
  for (const config::BootUnit& unit : config::kBootUnits) units.emplace_back(unit.label);
  // "Other" is no row of kDiskSizes, so it is added to the expected labels by hand, at the end
  // where the menu has it.
  sizes.emplace_back("Other");

  EXPECT_EQ(Labels(*hView->floppyATypeMenu), types);
  EXPECT_EQ(Labels(*hView->floppyBTypeMenu), types);
  EXPECT_EQ(Labels(*hView->diskCSizeMenu), sizes);
  EXPECT_EQ(Labels(*hView->bootUnitMenu), units);
  // These names are what the type and unit fields show while nothing is marked.
  EXPECT_STREQ(hView->floppyATypeMenu->Name(), "Type");
  EXPECT_STREQ(hView->diskCSizeMenu->Name(), "Size");
  EXPECT_STREQ(hView->bootUnitMenu->Name(), "Unit");
}

// After "Other" was added the user still picks a listed size, and "Other" stays put.
TEST(PageMenusTest, AListedSizeCanReplaceOther) {
  EditorSession session;
  session.Start();
  // The leading space belongs to the label and must be given as it stands in the table.
  ASSERT_TRUE(kit::driver::Choose(*hView->diskCSizeField, " 46 MB"));
  EXPECT_EQ(hView->diskCSizeField->ShownLabel(), " 46 MB");
  // Choosing a listed size moves only the mark: the menu keeps its ten items, with "Other" at
  // index 9, now unmarked.
  EXPECT_EQ(hView->diskCSizeMenu->CountItems(), 10);
  EXPECT_STREQ(hView->diskCSizeMenu->ItemAt(9)->Label(), "Other");
  EXPECT_FALSE(hView->diskCSizeMenu->ItemAt(9)->IsMarked());
}

}  // namespace
