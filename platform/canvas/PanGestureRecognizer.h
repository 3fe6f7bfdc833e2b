#pragma once

#include "platform/canvas/GestureRecognizer.h"

namespace platform::canvas {

// Begins once one finger has moved `kHysteresis` points, then reports every move and the lift.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  explicit PanGestureRecognizer(std::function<void(PanGestureRecognizer&)> action = {});

  // The movement since the gesture began (or since setTranslation), in `view`'s coordinates.
  QPointF translationInView(const View* view) const;
  void setTranslation(const QPointF& translation, const View* view);

  static constexpr qreal kHysteresis = 10;

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  QPointF startInWindow_;
};

}  // namespace platform::canvas
