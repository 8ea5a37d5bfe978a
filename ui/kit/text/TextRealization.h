#pragma once
// The realisation in a terminal, with curses. The loop, every curses call and every
// screen's state live on the application thread; other threads only ring the terminal's
// self-pipe. The screens keep copies of what the views show, handed over by Changed.
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/kit/Realization.h"
#include "ui/kit/Settling.h"
#include "ui/kit/text/AlertScreen.h"
#include "ui/kit/text/FormScreen.h"
#include "ui/kit/text/InputParser.h"
#include "ui/kit/text/Terminal.h"

namespace kit::text {

class TextRealization : public Realization {
 public:
  TextRealization();
  ~TextRealization() override;

  void Run(bool (*pump)(void* context), void* context) override;
  void Wake() override;
  bool Shown(BWindow& window) override;
  void Closed(BWindow& window) override;
  void Changed(const BView* view, ViewState state) override;
  int32 Go(BAlert& alert) override;

 private:
  bool Open();
  void Draw();
  // Waits for one turn's input and hands it to the alert on top, or to the window on top.
  void WaitAndHandle();
  int InputTimeout() const;
  void ReadKeys();
  bool Holding() const;
  void ReadHeldKeys();
  // Holds the next keys until the window has applied what the last one asked of it.
  void Settle(BWindow& window);
  void Handle(const Input& input);
  void HandleMouse(const Input& input);
  void Suspend();
  void RequestClose();
  void HangUp();
  void LeaveIfUnused();

  Terminal terminal_;
  std::vector<std::unique_ptr<FormScreen>> forms_;
  std::vector<AlertScreen*> alerts_;  // the modal ones shown, innermost last
  bool (*pump_)(void*) = nullptr;
  void* context_ = nullptr;
  Settling settling_;  // the windows that have not yet applied what a key asked of them
  // Milliseconds the held keys may still wait for the window; -1 when none are held for it.
  int SettleTimeout() const;
  InputParser parser_;
  std::chrono::steady_clock::time_point last_input_;
};

}  // namespace kit::text
