/*
 * Folds the rings between two answers into at most one wake-up.
 */
#include "ui/kit/fltk/system/Doorbell.h"

#include <FL/Fl.H>

namespace kit::fltk {

void Doorbell::Arm() { armed_ = true; }

void Doorbell::Ring() {
  // Of several racing threads, exchange gives false to only one.
  if (!rung_.exchange(true) && armed_) Fl::awake();
}

void Doorbell::Answer() { rung_ = false; }

}  // namespace kit::fltk
