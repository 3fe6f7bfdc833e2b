#pragma once

#include "platform/canvas/TwoFingerGestureRecognizer.h"

namespace platform::canvas {

// Two fingers moving apart or together. `scale` is cumulative: the fingers' distance over their
// distance when the gesture began, until a handler sets it to another value.
class PinchGestureRecognizer : public TwoFingerGestureRecognizer {
 public:
  explicit PinchGestureRecognizer(std::function<void(PinchGestureRecognizer&)> action = {});

  qreal scale() const { return value(); }
  // Further movement multiplies the given value.
  void setScale(qreal scale) { setValue(scale); }

 protected:
  qreal measure(const QPointF& first, const QPointF& second) const override;
  std::optional<qreal> valueOf(qreal distance, qreal baseDistance) const override;
  std::optional<qreal> baseFor(qreal distance, qreal scale) const override;
};

}  // namespace platform::canvas
