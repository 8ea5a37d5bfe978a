// A small program that uses the kit the way the editor does: one fixed-size window with a
// panel, a tab view with two pages of text controls, a menu field, a check box and the two
// buttons. It prints each event it receives, one line each, so that a test driving it
// through the X server can check what happened.
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <TabView.h>
#include <TextControl.h>
#include <Window.h>

#include <cstdio>
#include <string>

namespace {

constexpr uint32 kOk = 'dOK_';
constexpr uint32 kCancel = 'dCAN';
constexpr uint32 kName = 'dNAM';
constexpr uint32 kMail = 'dMAI';
constexpr uint32 kPath = 'dPAT';
constexpr uint32 kSize = 'dSIZ';
constexpr uint32 kBox = 'dBOX';
constexpr rgb_color kPanelColor{210, 210, 210, 255};
constexpr rgb_color kPageColor{107, 203, 205, 0};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

BTextControl* AddField(BView* page, BRect row, const char* name, const char* label,
                       const char* text, uint32 code) {
  auto* field = new BTextControl(row, name, label, text, new BMessage(code));
  page->AddChild(field);
  field->SetDivider(125);
  field->SetAlignment(B_ALIGN_LEFT, B_ALIGN_LEFT);
  return field;
}

class DemoWindow : public BWindow {
 public:
  DemoWindow() : BWindow(BRect(300, 200, 780, 600), "kit demo", B_TITLED_WINDOW, B_NOT_RESIZABLE) {
    auto* panel = new BView(Bounds(), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
    panel->SetViewColor(kPanelColor);
    auto* ok = new BButton(BRect(10, 360, 60, 390), "ok", "OK", new BMessage(kOk), B_FOLLOW_LEFT,
                           B_WILL_DRAW);
    panel->AddChild(ok);
    ok->MakeDefault(true);
    panel->AddChild(new BButton(BRect(70, 360, 120, 390), "cancel", "Cancel",
                                new BMessage(kCancel), B_FOLLOW_LEFT, B_WILL_DRAW));
    auto* tabs = new BTabView(BRect(5, 5, 475, 345), "tabs");
    BRect page = tabs->Bounds();
    page.bottom -= tabs->TabHeight() + 5;
    page.right -= 4;
    page.InsetBy(10, 10);
    AddFirstPage(tabs, page);
    AddSecondPage(tabs, page);
    panel->AddChild(tabs);
    AddChild(panel);
  }

  void MessageReceived(BMessage* message) override {
    switch (message->what) {
      case kOk:
        Say("ok name=" + Text(name_) + " mail=" + Text(mail_) + " path=" + Text(path_) +
            " size=" + Marked() + " box=" + std::to_string(box_->Value()));
        be_app->PostMessage(B_QUIT_REQUESTED);
        break;
      case kCancel:
        Say("cancel");
        be_app->PostMessage(B_QUIT_REQUESTED);
        break;
      case kName:
      case kMail:
      case kPath:
        break;  // one per keystroke: the final texts are printed with "ok"
      case kSize:
        Say("size=" + Marked());
        break;
      case kBox:
        Say("box=" + std::to_string(box_->Value()));
        break;
      default:
        BWindow::MessageReceived(message);
    }
  }

  bool QuitRequested() override {
    Say("close");
    be_app->PostMessage(B_QUIT_REQUESTED);
    return BWindow::QuitRequested();
  }

 private:
  static std::string Text(const BTextControl* field) { return field->Text(); }
  std::string Marked() const {
    const BMenuItem* item = size_->FindMarked();
    return item != nullptr ? item->Label() : "none";
  }

  // A text control, then a menu field sharing its row with a check box from x = 250 (both
  // not navigable, as on the editor's pages), then the '@' label.
  void AddFirstPage(BTabView* tabs, BRect frame) {
    auto* page = new BView(frame, "first", B_FOLLOW_NONE, B_WILL_DRAW);
    page->SetViewColor(kPageColor);
    BRect row(20, 20, frame.Width() - 20, 40);
    name_ = AddField(page, row, "fName", "Name", "start", kName);
    row.OffsetBy(0, 35);
    size_ = new BMenu("Size");
    for (const char* label : {" 10 MB", " 20 MB", "a/b_c\\d", "R&D"})
      size_->AddItem(new BMenuItem(label, new BMessage(kSize)));
    auto* field = new BMenuField(row, "mfSize", "Disk size", size_, B_FOLLOW_LEFT, B_WILL_DRAW);
    field->SetDivider(125);
    field->SetAlignment(B_ALIGN_LEFT);
    page->AddChild(field);
    size_->SetLabelFromMarked(true);
    BRect box_row = row;
    box_row.left = 250;
    box_ = new BCheckBox(box_row, "cBox", "Inserted", new BMessage(kBox), B_FOLLOW_LEFT,
                         B_WILL_DRAW);
    page->AddChild(box_);
    row.OffsetBy(0, 35);
    mail_ = AddField(page, row, "fMail", "@ sign test", "support@example.org", kMail);
    tabs->AddTab(page, Tab("First Page"));
  }

  void AddSecondPage(BTabView* tabs, BRect frame) {
    auto* page = new BView(frame, "second", B_FOLLOW_NONE, B_WILL_DRAW);
    page->SetViewColor(kPageColor);
    path_ = AddField(page, BRect(20, 20, 200, 40), "fPath", "Path", "", kPath);
    tabs->AddTab(page, Tab("Second Page"));
  }

  static BTab* Tab(const char* label) {
    auto* tab = new BTab();
    tab->SetLabel(label);
    return tab;
  }

  BTextControl* name_ = nullptr;
  BTextControl* mail_ = nullptr;
  BTextControl* path_ = nullptr;
  BMenu* size_ = nullptr;
  BCheckBox* box_ = nullptr;
};

// The about alert's text has an '@' that must show as it is; its last button is the default.
// It has a title (the editor's has none) so that a test can find its window.
class DemoApp : public BApplication {
 public:
  DemoApp() : BApplication("application/x-kit-demo") { (new DemoWindow())->Show(); }

  void AboutRequested() override {
    Say("about");
    auto* alert = new BAlert("kit demo about", "kit demo\nWrite to support@example.org.", "Later", "I agree");
    Say("alert " + std::to_string(alert->Go()));
  }
};

}  // namespace

int main() {
  DemoApp app;
  app.Run();
  return 0;
}
