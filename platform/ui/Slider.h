#pragma once

#include "platform/ui/View.h"

namespace platform {

// A horizontal slider over a float range; dragging or clicking the track emits valueChanged().
class Slider : public View {
  Q_OBJECT
 public:
  explicit Slider(QWidget* parent = nullptr);

  float value() const { return value_; }
  // Clamped to the range; emits nothing (only the user's changes do).
  void setValue(float value);
  void setMinimumValue(float minimum);
  void setMaximumValue(float maximum);
  // When false, valueChanged() comes only once the drag ends.
  QColor minimumTrackTintColor() const { return minimumTrack_.value_or(tintColor()); }
  void setMinimumTrackTintColor(std::optional<QColor> color);

  QSize sizeHint() const override { return QSize(200, 31); }

 signals:
  void valueChanged(float value);

 protected:
  void paintContent(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  float valueAt(double x) const;
  QRectF trackRect() const;
  void track(double x);

  float value_ = 0.5f;
  float minimum_ = 0;
  float maximum_ = 1;
  bool dragging_ = false;
  std::optional<QColor> minimumTrack_;
};

}  // namespace platform
