#pragma once

#include "platform/canvas/TwoFingerGestureRecognizer.h"

namespace platform::canvas {

// Two fingers turning about each other. `rotation` (radians, clockwise on screen positive) is the
// turn since the gesture began, or since a handler reset it with setRotation(0).
class RotationGestureRecognizer : public TwoFingerGestureRecognizer {
 public:
  explicit RotationGestureRecognizer(std::function<void(RotationGestureRecognizer&)> action = {});

  qreal rotation() const { return value(); }
  // Further turning adds to the given value.
  void setRotation(qreal radians) { setValue(radians); }

 protected:
  qreal measure(const QPointF& first, const QPointF& second) const override;
  std::optional<qreal> valueOf(qreal angle, qreal baseAngle) const override;
  std::optional<qreal> baseFor(qreal angle, qreal rotation) const override;
};

}  // namespace platform::canvas
