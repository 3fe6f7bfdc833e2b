/*
 * Implements a horizontal slider whose value stays inside [minimum_, maximum_]. The setters clamp
 * silently, while left-button presses, drags and releases map the pointer's x to a value through
 * `valueAt` and emit `valueChanged` on each change. The track is inset by half a thumb at both
 * ends, so the thumb stays whole at either extreme.
 */
#include "platform/ui/Slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/Palette.h"

namespace platform {

namespace {
constexpr double kThumb = 28;
}

Slider::Slider(QWidget* parent) : View(parent) {
  // 28 plus 3 matches the sizeHint height of 31, leaving room for the shadow drawn 1.5 below the
  // thumb.
  setMinimumHeight(int(kThumb) + 3);
  setCursor(Qt::PointingHandCursor);
}

void Slider::setValue(float value) {
  // The upper bound uses max() because std::clamp requires lo <= hi. Returning on an equal value
  // spares a repaint.
  value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
  if (value == value_) return;
  value_ = value;
  update();
}

void Slider::setMinimumValue(float minimum) {
  minimum_ = minimum;
  // Raising the minimum past the maximum drags the maximum along: with range 0..1,
  // setMinimumValue(2) gives 2..2 and a value of 2.
  maximum_ = std::max(maximum_, minimum_);
  setValue(value_);
  update();
}

void Slider::setMaximumValue(float maximum) {
  maximum_ = maximum;
  minimum_ = std::min(minimum_, maximum_);
  setValue(value_);
  update();
}

void Slider::setMinimumTrackTintColor(std::optional<QColor> color) {
  minimumTrack_ = color;
  update();
}

QRectF Slider::trackRect() const {
  // On a 200-wide slider the track runs from x 14 to 186 (172 wide) and is 4 high around the
  // vertical centre.
  return QRectF(kThumb / 2, height() / 2.0 - 2, std::max(0.0, width() - kThumb), 4);
}

float Slider::valueAt(double x) const {
  const QRectF track = trackRect();
  if (track.width() <= 0) return minimum_;
  // On that track with range 0..1, x = 100 gives (100 - 14) / 172 = 0.5. Clicks past either end
  // clamp to the range limits.
  const double t = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
  return float(minimum_ + t * (maximum_ - minimum_));
}

void Slider::paintContent(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = trackRect();
  // An empty range puts the thumb at the track's left end and avoids dividing by zero.
  const double t = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
  const double x = track.left() + t * track.width();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Palette::sliderTrack());
  painter.drawRoundedRect(track, 2, 2);
  painter.setBrush(isEnabled() ? minimumTrackTintColor() : Palette::disabledTrack());
  painter.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), 2, 2);
  const QRectF thumb(x - kThumb / 2, height() / 2.0 - kThumb / 2, kThumb, kThumb);
  painter.setBrush(Palette::thumbShadow());
  painter.drawEllipse(thumb.translated(0, 1.5));
  painter.setBrush(Qt::white);
  painter.setPen(QPen(Palette::thumbOutline(), 0.5));
  painter.drawEllipse(thumb);
}

void Slider::track(double x) {
  const float value = valueAt(x);
  // Nothing is emitted when the value has not moved, so a release at the last drag position adds
  // no signal.
  if (value == value_) return;
  value_ = value;
  update();
  emit valueChanged(value_);
}

void Slider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return View::mousePressEvent(event);
  dragging_ = true;
  track(event->position().x());
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) track(event->position().x());
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  // A release without a left-button press, or from another button, goes to the base class.
  if (!dragging_ || event->button() != Qt::LeftButton) return View::mouseReleaseEvent(event);
  track(event->position().x());
  dragging_ = false;
}

}  // namespace platform
