#include "ui/kit/fltk/system/XErrors.h"

#include <errno.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

namespace kit::fltk {
namespace {

// The request's name as Xlib knows it ("X_GetProperty"); its number for an extension's.
std::string RequestName(Display* display, int code) {
  const std::string number = std::to_string(code);
  char name[128];
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), name, sizeof name);
  return name;
}

// Whether this kind of error was reported before; marks it reported. Runs on the thread
// that talks to the display, the main thread.
bool SeenBefore(unsigned char error, unsigned char request) {
  static std::bitset<256 * 256> seen;
  const std::size_t kind = error * 256u + request;
  const bool before = seen.test(kind);
  seen.set(kind);
  return before;
}

int WarnOfError(Display* display, XErrorEvent* event) {
  if (SeenBefore(event->error_code, event->request_code)) return 0;
  char text[256];
  XGetErrorText(display, event->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error %s in %s; going on\n", program_invocation_short_name, text,
               RequestName(display, event->request_code).c_str());
  return 0;
}

// Xlib ends the process itself if this returns. Nothing can be shown or saved without the
// server, and the window threads may be busy: the process ends at once.
int EndOnLostConnection(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the X display\n",
               program_invocation_short_name);
  std::_Exit(1);
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(WarnOfError);
  XSetIOErrorHandler(EndOnLostConnection);
}

}  // namespace kit::fltk
