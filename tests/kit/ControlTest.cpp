/*
 * Checks text controls, check boxes and buttons from two sides: calls made by code, and input sent
 * through the driver as a user would give it. Tests that need a live window build the views first,
 * show the window and then start the application's run, so that input has a loop to carry it.
 * Tests of plain state keep a control in no window and need no application. Results are read from
 * the control itself, from the messages the window recorded, or from the driver's count of changes
 * sent to the screen.
 */
#include <gtest/gtest.h>

#include <AppDefs.h>

#include "KitTestSupport.h"

namespace kd = kit::driver;
using kit_test::TestApp;
using kit_test::TestWindow;

namespace {

constexpr uint32 kDefault = 'defM';

// The caller owns the result until it is added to a window; tests without a window hold it in a
// unique_ptr.
BTextControl* Field(const char* text = nullptr) {
  return new BTextControl(BRect(20, 45, 200, 65), "fSYSips", "IPS", text, new BMessage(kDefault));
}

struct LineBreakCase {
  const char* given;
  const char* stored;
};

// Breaks are removed with nothing put in their place, so "two\nlines" closes up to "twolines",
// while ordinary blanks stay, even at the end.
const LineBreakCase kLineBreaks[] = {
    {"plain", "plain"},
    {"two\nlines", "twolines"},
    {"dos\r\nline", "dosline"},
    {"\r\n\n\r", ""},
    {"trailing\n", "trailing"},
    {"\nleading blank ", "leading blank "},
};

TEST(TextControl, LineBreaksNeverEnterTheText) {
  TestApp app;
  auto* window = new TestWindow();
  BTextControl* field = Field();
  window->AddChild(field);
  window->Show();
  kd::AppRun run(app);
  for (const LineBreakCase& one : kLineBreaks) {
    {
      // The lock ends with this block, before the driver sends its edit for the window's thread to
      // apply.
      kit_test::Locked locked(*window);
      field->SetText(one.given);
    }
    EXPECT_STREQ(field->Text(), one.stored) << "set by code: " << one.given;
    ASSERT_TRUE(kd::SetText(*field, one.given));
    EXPECT_STREQ(field->Text(), one.stored) << "typed: " << one.given;
    EXPECT_EQ(field->TextView()->TextLength(), static_cast<int32>(strlen(one.stored)));
  }
  ASSERT_TRUE(kd::SetText(*field, "a"));
  // Typing adds to what is there, where SetText replaces it: "a" followed by "b\nc" gives "abc".
  ASSERT_TRUE(kd::Type(*field, "b\nc"));
  EXPECT_STREQ(field->Text(), "abc");
  // A zero byte would end the saved text early; it is dropped like a line break.
  ASSERT_TRUE(kd::SetText(*field, std::string_view("ab\0cd", 5)));
  EXPECT_STREQ(field->Text(), "abcd");
  EXPECT_EQ(field->TextView()->TextLength(), 4);
}

TEST(TextControl, AbsentTextIsEmptyAndLengthCountsBytes) {
  std::unique_ptr<BTextControl> field(Field());
  EXPECT_STREQ(field->Text(), "");
  EXPECT_EQ(field->TextView()->TextLength(), 0);
  field->SetText("3.5\" 1.44 MB é");
  // Fourteen characters, but the accented letter takes two bytes in UTF-8.
  EXPECT_EQ(field->TextView()->TextLength(), 15);
  field->SetText(nullptr);
  EXPECT_STREQ(field->Text(), "");
}

TEST(TextControl, TheEntryRunsFromTheDividerToTheRightEdge) {
  std::unique_ptr<BTextControl> field(Field("32"));
  field->SetDivider(125);
  EXPECT_EQ(field->Divider(), 125);
  // The frame is in the control's own coordinates: 200 - 20 gives the right edge 180, and 65 - 45
  // the height 20.
  EXPECT_EQ(field->TextView()->Frame(), BRect(125, 0, 180, 20));
  field->SetAlignment(B_ALIGN_LEFT, B_ALIGN_RIGHT);
  // Both start at a value that is not expected, so a getter that wrote nothing would be noticed.
  alignment label = B_ALIGN_CENTER;
  alignment text = B_ALIGN_CENTER;
  field->GetAlignment(&label, &text);
  EXPECT_EQ(label, B_ALIGN_LEFT);
  EXPECT_EQ(text, B_ALIGN_RIGHT);
}

// Two texts read one after the other are both still valid.
TEST(TextControl, TextsReadTogetherStayValid) {
  std::unique_ptr<BTextControl> bios(Field("bios.bin"));
  std::unique_ptr<BTextControl> address(Field("0xf0000"));
  const char* first = bios->Text();
  const char* second = address->Text();
  // A buffer shared between controls would show "0xf0000" here.
  EXPECT_STREQ(first, "bios.bin");
  EXPECT_STREQ(second, "0xf0000");
}

// The application thread types while the window thread reads, as when the user edits a
// field during a save.
TEST(TextControl, TypingWhileTheWindowReadsIsSafe) {
  TestApp app;
  auto* window = new TestWindow();
  BTextControl* field = Field();
  std::atomic<int> bad_reads{0};
  window->on_message = [&](BMessage*) {
    for (int i = 0; i < 2000; ++i) {
      std::string text = field->Text();
      if (text.find_first_not_of('x') != std::string::npos) ++bad_reads;
      // 200 entries of two bytes make 400, a bound that holds at every moment of the typing.
      if (field->TextView()->TextLength() > 400) ++bad_reads;
    }
  };
  window->AddChild(field);
  window->Show();
  kd::AppRun run(app);
  window->PostMessage('read');
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(kd::Type(*field, "x\n"));
  // The handler may still be reading after the last key, so its count is final only once the
  // window is idle.
  ASSERT_TRUE(kd::WaitIdle(*window));
  EXPECT_EQ(bad_reads, 0);
  EXPECT_EQ(field->TextView()->TextLength(), 200);
}

TEST(CheckBox, StartsOffAndAClickTogglesItAndInvokes) {
  TestApp app;
  auto* window = new TestWindow();
  auto* box = new BCheckBox(BRect(0, 0, 50, 20), "cHWRaenab", "Inserted", new BMessage(kDefault));
  window->AddChild(box);
  EXPECT_EQ(box->Value(), B_CONTROL_OFF);
  window->Show();
  kd::AppRun run(app);
  ASSERT_TRUE(kd::Toggle(*box));
  EXPECT_EQ(box->Value(), B_CONTROL_ON);
  ASSERT_TRUE(kd::Toggle(*box));
  EXPECT_EQ(box->Value(), B_CONTROL_OFF);
  // The messages pass through the window's queue, so they are waited for.
  ASSERT_TRUE(kd::WaitFor([&] { return window->messages.Count() == 2; }));
  EXPECT_EQ(window->messages.All()[0].what, kDefault);
}

TEST(Control, InvokeWithoutWindowOrMessageSendsNothing) {
  BButton loose(BRect(0, 0, 10, 10), "loose", "Loose", new BMessage(kDefault));
  EXPECT_NE(loose.Invoke(), B_OK);
  TestApp app;
  TestWindow window;
  auto* silent = new BButton(BRect(0, 0, 10, 10), "silent", "Silent", nullptr);
  window.AddChild(silent);
  EXPECT_NE(silent->Invoke(), B_OK);
  // A posted message would wait in the queue of this window, which is never shown, and keep it
  // from being idle.
  EXPECT_TRUE(window.IsIdle());
}

// Code changes to views on screen reach the realisation once per real change; input does
// not come back to the widget that produced it, unless the model kept something else.
TEST(Control, CodeChangesReachTheScreenAndInputDoesNotEcho) {
  TestApp app;
  auto* window = new TestWindow();
  auto* box = new BCheckBox(BRect(0, 0, 50, 20), "box", "Box", new BMessage(kDefault));
  BTextControl* field = Field();
  window->AddChild(box);
  window->AddChild(field);
  box->SetValue(B_CONTROL_ON);  // before Show: nothing is on screen yet
  // Taken before Show, so the first check also proves that showing the window counts as no change.
  uint64 before = kd::ChangeCount();
  window->Show();
  kd::AppRun run(app);

  auto by_code = [window](const std::function<void()>& change) {
    kit_test::Locked locked(*window);
    change();
  };
  // The box is already on, so this sets nothing new.
  by_code([box] { box->SetValue(B_CONTROL_ON); });
  EXPECT_EQ(kd::ChangeCount(), before);
  by_code([box] { box->SetValue(B_CONTROL_OFF); });
  EXPECT_EQ(kd::ChangeCount(), before + 1);
  EXPECT_EQ(kd::LastChanged(), box);
  by_code([field] { field->SetText("new"); });
  EXPECT_EQ(kd::ChangeCount(), before + 2);
  EXPECT_EQ(kd::LastChanged(), field);

  kd::Toggle(*box);
  kd::SetText(*field, "typed");
  EXPECT_EQ(kd::ChangeCount(), before + 2);
  kd::SetText(*field, "typed\nmore");  // the entry shows a line break the model dropped
  // The model holds "typedmore", which differs from the entry, so one correction goes back to the
  // screen.
  EXPECT_EQ(kd::ChangeCount(), before + 3);
}

}  // namespace
