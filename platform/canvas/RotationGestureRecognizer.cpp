/*
 * Gives the two-finger base class a rotation's measure: the angle of the line from the first
 * finger to the second. It also converts between that angle and the rotation.
 */
#include "platform/canvas/RotationGestureRecognizer.h"

#include <cmath>

namespace platform::canvas {

namespace {
// Turn, in radians, before the rotation begins.
constexpr qreal kRotationHysteresis = 0.035;

// Brings an angle into [-pi, pi] by whole turns, so crossing atan2's seam reads as a small turn.
// For example, 3.1 - (-3.1) = 6.2 becomes about -0.08.
qreal normalized(qreal a) {
  while (a > M_PI) a -= 2 * M_PI;
  while (a < -M_PI) a += 2 * M_PI;
  return a;
}
}  // namespace

RotationGestureRecognizer::RotationGestureRecognizer(std::function<void(RotationGestureRecognizer&)> action)
    : TwoFingerGestureRecognizer(typedAction(std::move(action)), 0, kRotationHysteresis) {}

qreal RotationGestureRecognizer::measure(const QPointF& first, const QPointF& second) const {
  const QPointF d = second - first;
  return std::atan2(d.y(), d.x());
}

std::optional<qreal> RotationGestureRecognizer::valueOf(qreal angle, qreal baseAngle) const {
  return normalized(angle - baseAngle);
}

std::optional<qreal> RotationGestureRecognizer::baseFor(qreal angle, qreal rotation) const {
  return angle - rotation;
}

}  // namespace platform::canvas
