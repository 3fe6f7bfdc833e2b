#pragma once

#include "platform/canvas/GestureRecognizer.h"

namespace platform::canvas {

// Two fingers moving apart or together. `scale` is cumulative: the fingers' distance over their
// distance when the gesture began, until a handler sets it to another value.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  explicit PinchGestureRecognizer(std::function<void(PinchGestureRecognizer&)> action = {});

  qreal scale() const { return scale_; }
  // Further movement multiplies the given value.
  void setScale(qreal scale);

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  qreal distance() const;
  qreal scale_ = 1.0;
  qreal baseDistance_ = 0;
};

}  // namespace platform::canvas
