#include "platform/canvas/PinchGestureRecognizer.h"

#include <QLineF>

namespace platform::canvas {

namespace {
// Change of finger distance, as a fraction, before the pinch begins.
constexpr qreal kScaleHysteresis = 0.02;
}  // namespace

PinchGestureRecognizer::PinchGestureRecognizer(std::function<void(PinchGestureRecognizer&)> action)
    : GestureRecognizer(typedAction(std::move(action))) {}

qreal PinchGestureRecognizer::distance() const {
  if (touches().size() < 2) return 0;
  return QLineF(touches()[0]->locationInWindow, touches()[1]->locationInWindow).length();
}

void PinchGestureRecognizer::setScale(qreal scale) {
  const qreal d = distance();
  scale_ = scale;
  if (d > 0 && scale > 0) baseDistance_ = d / scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&) {
  if (state() == State::Possible && touches().size() == 2) baseDistance_ = distance();
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&) {
  if (touches().size() < 2 || baseDistance_ <= 0) return;
  const qreal s = distance() / baseDistance_;
  if (state() == State::Possible) {
    if (std::abs(s - 1) < kScaleHysteresis) return;
    // The scale counts from where the fingers were when they came down.
    scale_ = s;
    setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    scale_ = s;
    setState(State::Changed);
  }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&) { finishContinuous(false); }

void PinchGestureRecognizer::touchesCancelled(const TouchSet&) { finishContinuous(true); }

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  scale_ = 1.0;
  baseDistance_ = 0;
}

}  // namespace platform::canvas
