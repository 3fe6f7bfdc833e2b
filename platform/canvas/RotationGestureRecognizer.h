#pragma once

#include "platform/canvas/GestureRecognizer.h"

namespace platform::canvas {

// Two fingers turning about each other. `rotation` (radians, clockwise on screen positive) is the
// turn since the gesture began, or since a handler reset it with setRotation(0).
class RotationGestureRecognizer : public GestureRecognizer {
 public:
  explicit RotationGestureRecognizer(std::function<void(RotationGestureRecognizer&)> action = {});

  qreal rotation() const { return rotation_; }
  // Further turning adds to the given value.
  void setRotation(qreal radians);

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  qreal angle() const;
  qreal rotation_ = 0;
  qreal baseAngle_ = 0;
};

}  // namespace platform::canvas
