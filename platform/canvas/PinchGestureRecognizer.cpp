/*
 * Gives the two-finger base class a pinch's measure, the fingers' distance. It also converts
 * between that distance and the cumulative scale in both directions.
 */
#include "platform/canvas/PinchGestureRecognizer.h"

#include <QLineF>

namespace platform::canvas {

namespace {
// Change of finger distance, as a fraction, before the pinch begins.
constexpr qreal kScaleHysteresis = 0.02;
}  // namespace

PinchGestureRecognizer::PinchGestureRecognizer(std::function<void(PinchGestureRecognizer&)> action)
    : TwoFingerGestureRecognizer(typedAction(std::move(action)), 1.0, kScaleHysteresis) {}

qreal PinchGestureRecognizer::measure(const QPointF& first, const QPointF& second) const {
  return QLineF(first, second).length();
}

std::optional<qreal> PinchGestureRecognizer::valueOf(qreal distance, qreal baseDistance) const {
  // A base distance of zero or less yields no scale instead of a division by zero.
  if (baseDistance <= 0) return std::nullopt;
  return distance / baseDistance;
}

std::optional<qreal> PinchGestureRecognizer::baseFor(qreal distance, qreal scale) const {
  // Example: fingers 150 points apart with the scale set to 1.5 give a base of 100, so spreading
  // them to 200 reports 2.
  if (distance <= 0 || scale <= 0) return std::nullopt;
  return distance / scale;
}

}  // namespace platform::canvas
