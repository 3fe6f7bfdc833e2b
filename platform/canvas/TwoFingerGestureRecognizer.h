#pragma once

#include "platform/canvas/GestureRecognizer.h"

namespace platform::canvas {

// Two fingers changing one measure of how they lie to each other (their distance, their angle).
// The measure when the second finger comes down is the base; the gesture's value is the measure
// taken against that base, and the gesture begins once the value is `hysteresis` away from its
// resting value. A handler may set the value; further movement then counts from it.
class TwoFingerGestureRecognizer : public GestureRecognizer {
 protected:
  TwoFingerGestureRecognizer(Action action, qreal restingValue, qreal hysteresis);

  // The measure of two fingers at `first` and `second` (window coordinates).
  virtual qreal measure(const QPointF& first, const QPointF& second) const = 0;
  // The value `measure` gives against `base`; none where that base measures nothing.
  virtual std::optional<qreal> valueOf(qreal measure, qreal base) const = 0;
  // The base against which `measure` gives `value`; none where no base does.
  virtual std::optional<qreal> baseFor(qreal measure, qreal value) const = 0;

  qreal value() const { return value_; }
  void setValue(qreal value);

  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  // The measure of the first two fingers; 0 while there are fewer.
  qreal currentMeasure() const;

  const qreal restingValue_;
  const qreal hysteresis_;
  qreal value_;
  qreal base_ = 0;
};

}  // namespace platform::canvas
