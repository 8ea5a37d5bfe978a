#pragma once
// The application object: it builds and shows the editor's window and answers the about
// request.
#include <Application.h>

class MainApp : public BApplication {
 public:
  MainApp();

  void MessageReceived(BMessage* message) override;
  void ReadyToRun() override;
  void AboutRequested() override;
};
