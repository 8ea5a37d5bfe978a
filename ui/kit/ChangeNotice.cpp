#include "ChangeNotice.h"

#include "Realization.h"
#include "View.h"
#include "Window.h"

namespace kit {
namespace {
thread_local int quiet_depth = 0;
}  // namespace

void ChangeNotice::Send(BView& view) {
  if (quiet_depth > 0) return;
  BWindow* window = view.Window();
  if (window == nullptr || window->IsHidden()) return;
  TheRealization().Changed(view);
}

ChangeNotice::Quiet::Quiet() { ++quiet_depth; }
ChangeNotice::Quiet::~Quiet() { --quiet_depth; }

}  // namespace kit
