#include "platform/canvas/RotationGestureRecognizer.h"

#include <cmath>

namespace platform::canvas {

namespace {
// Turn, in radians, before the rotation begins.
constexpr qreal kRotationHysteresis = 0.035;

qreal normalized(qreal a) {
  while (a > M_PI) a -= 2 * M_PI;
  while (a < -M_PI) a += 2 * M_PI;
  return a;
}
}  // namespace

RotationGestureRecognizer::RotationGestureRecognizer(std::function<void(RotationGestureRecognizer&)> action)
    : GestureRecognizer(typedAction(std::move(action))) {}

qreal RotationGestureRecognizer::angle() const {
  if (touches().size() < 2) return 0;
  const QPointF d = touches()[1]->locationInWindow - touches()[0]->locationInWindow;
  return std::atan2(d.y(), d.x());
}

void RotationGestureRecognizer::setRotation(qreal radians) {
  rotation_ = radians;
  baseAngle_ = angle() - radians;
}

void RotationGestureRecognizer::touchesBegan(const TouchSet&) {
  if (state() == State::Possible && touches().size() == 2) baseAngle_ = angle();
}

void RotationGestureRecognizer::touchesMoved(const TouchSet&) {
  if (touches().size() < 2) return;
  const qreal r = normalized(angle() - baseAngle_);
  if (state() == State::Possible) {
    if (std::abs(r) < kRotationHysteresis) return;
    rotation_ = r;
    setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    rotation_ = r;
    setState(State::Changed);
  }
}

void RotationGestureRecognizer::touchesEnded(const TouchSet&) { finishContinuous(false); }

void RotationGestureRecognizer::touchesCancelled(const TouchSet&) { finishContinuous(true); }

void RotationGestureRecognizer::reset() {
  GestureRecognizer::reset();
  rotation_ = 0;
  baseAngle_ = 0;
}

}  // namespace platform::canvas
