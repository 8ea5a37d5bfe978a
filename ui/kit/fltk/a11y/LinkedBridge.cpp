// BridgeStart.h: the bridge module's entry, which also starts a bridge linked directly.
#include <memory>
#include <utility>

#include "ui/kit/fltk/a11y/Bridge.h"
#include "ui/kit/fltk/a11y/BridgeStart.h"

namespace kit::fltk::a11y {
namespace {

class LinkedBridge : public RunningBridge {
 public:
  explicit LinkedBridge(std::unique_ptr<Bridge> bridge) : bridge_(std::move(bridge)) {}
  void Wait() override { bridge_->Wait(); }

 private:
  std::unique_ptr<Bridge> bridge_;
};

}  // namespace
}  // namespace kit::fltk::a11y

extern "C" kit::fltk::a11y::RunningBridge* kit_bridge_start() {
  std::unique_ptr<kit::fltk::a11y::Bridge> bridge = kit::fltk::a11y::Bridge::Start();
  if (bridge == nullptr) return nullptr;
  return new kit::fltk::a11y::LinkedBridge(std::move(bridge));
}
