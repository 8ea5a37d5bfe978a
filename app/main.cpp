#include "MainApp.h"

int main(int, char**) {
  MainApp app;
  app.Run();
  return 0;
}
