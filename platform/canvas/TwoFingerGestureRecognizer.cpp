/*
 * A continuous two-finger recognizer. When the second finger lands, the measure of the first two
 * touches becomes the base. Each move turns the current measure and the base into a value. The
 * gesture begins once that value strays hysteresis from rest, then changes on every move; reset
 * returns it to rest.
 */
#include "platform/canvas/TwoFingerGestureRecognizer.h"

#include <cmath>

namespace platform::canvas {

TwoFingerGestureRecognizer::TwoFingerGestureRecognizer(Action action, qreal restingValue, qreal hysteresis)
    : GestureRecognizer(std::move(action)),
      restingValue_(restingValue),
      hysteresis_(hysteresis),
      value_(restingValue) {}

qreal TwoFingerGestureRecognizer::currentMeasure() const {
  // With fewer than two fingers the measure is 0.
  if (touches().size() < 2) return 0;
  return measure(touches()[0]->locationInWindow, touches()[1]->locationInWindow);
}

void TwoFingerGestureRecognizer::setValue(qreal value) {
  value_ = value;
  // Rebases so the current finger positions give value; when baseFor yields nothing, the old base
  // stays.
  if (const auto base = baseFor(currentMeasure(), value)) base_ = *base;
}

void TwoFingerGestureRecognizer::touchesBegan(const TouchSet&) {
  if (state() == State::Possible && touches().size() == 2) base_ = currentMeasure();
}

void TwoFingerGestureRecognizer::touchesMoved(const TouchSet&) {
  if (touches().size() < 2) return;
  const auto value = valueOf(currentMeasure(), base_);
  if (!value) return;
  if (state() == State::Possible) {
    // With resting value 1 and hysteresis 0.05, a value of 1.03 waits and 1.06 begins.
    if (std::abs(*value - restingValue_) < hysteresis_) return;
    // The value counts from where the fingers were when they came down.
    value_ = *value;
    setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    value_ = *value;
    setState(State::Changed);
  }
}

void TwoFingerGestureRecognizer::touchesEnded(const TouchSet&) { finishContinuous(false); }

void TwoFingerGestureRecognizer::touchesCancelled(const TouchSet&) { finishContinuous(true); }

void TwoFingerGestureRecognizer::reset() {
  GestureRecognizer::reset();
  value_ = restingValue_;
  base_ = 0;
}

}  // namespace platform::canvas
