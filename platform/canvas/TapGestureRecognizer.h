#pragma once

#include "platform/canvas/GestureRecognizer.h"

namespace platform::canvas {

// Recognizes when a finger lifts after tapping `numberOfTapsRequired` times in a row (the touch's
// tap count) without moving more than a few points.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  explicit TapGestureRecognizer(std::function<void(TapGestureRecognizer&)> action = {},
                                int numberOfTapsRequired = 1);

  int numberOfTapsRequired() const { return numberOfTapsRequired_; }
  void setNumberOfTapsRequired(int taps) { numberOfTapsRequired_ = taps; }

  // Farther than this from where it went down, the finger is no tap.
  static constexpr qreal kAllowableMovement = 10;

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  int numberOfTapsRequired_ = 1;
  QPointF start_;
};

}  // namespace platform::canvas
