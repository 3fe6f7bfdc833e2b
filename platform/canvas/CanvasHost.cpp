/*
 * Shows a View tree in a QWidget and feeds it input. It paints the tree through the root-to-widget
 * transform and turns mouse, wheel and touch events into TouchDispatcher calls at root
 * coordinates. mouseDown_ tracks the single mouse touch, so that press, move, release, double
 * click, touch cancel and focus loss stay paired. Ctrl+wheel pinches and Shift+wheel rotations
 * stay open until wheelRest_ fires; each wheel event that is used restarts it. The root's change
 * handler schedules repaints.
 */
#include "platform/canvas/CanvasHost.h"

#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/canvas/Render.h"

namespace platform::canvas {

CanvasHost::CanvasHost(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_AcceptTouchEvents);
  wheelRest_.setSingleShot(true);
  wheelRest_.setInterval(kWheelRestMs);
  // Single-shot and restarted by every used wheel event, so synthetic gestures end kWheelRestMs
  // after the last notch.
  connect(&wheelRest_, &QTimer::timeout, this, [this] { endWheelGestures(); });
}

CanvasHost::~CanvasHost() {
  // The root is shared and may live on, so its handler must stop calling into this widget.
  if (root_) root_->setChangeHandler({});
}

void CanvasHost::setRootView(std::shared_ptr<View> root) {
  if (root_) root_->setChangeHandler({});
  root_ = std::move(root);
  dispatcher_.setRoot(root_);
  // A button held over the old root no longer counts as a touch on the new one.
  mouseDown_ = false;
  if (root_) {
    // The QPointer makes the handler do nothing once the widget is destroyed.
    root_->setChangeHandler([self = QPointer<CanvasHost>(this)] {
      if (self) self->update();
    });
  }
  followSize();
  update();
}

void CanvasHost::setRootFollowsSize(bool follows) {
  rootFollowsSize_ = follows;
  followSize();
  update();
}

void CanvasHost::followSize() {
  if (rootFollowsSize_ && root_) root_->setFrame(QRectF(QPointF(0, 0), QSizeF(size())));
}

qreal CanvasHost::contentScale() const {
  if (rootFollowsSize_ || !root_) return 1;
  const QSizeF side = root_->frame().size();
  // Written as !(x > 0) so a NaN side also gives 1.
  if (!(side.width() > 0) || !(side.height() > 0)) return 1;
  // Fits the whole frame: a 1000×1000 root in a 500×400 widget gives min(0.5, 0.4) = 0.4.
  return std::min(width() / side.width(), height() / side.height());
}

QSize CanvasHost::sizeHint() const {
  // With no root or empty bounds, the fixed 375×375 hint is used.
  if (root_ && !root_->bounds().isEmpty()) return (root_->frame().size() * contentScale()).toSize();
  return QSize(375, 375);
}

QTransform CanvasHost::rootToWidget() const {
  const qreal scale = contentScale();
  // The root's own placement in its superview is applied first, then the fit scale.
  return root_->transformToSuperview() * QTransform::fromScale(scale, scale);
}

QPointF CanvasHost::mapToRoot(const QPointF& widgetPoint) const {
  if (!root_) return widgetPoint;
  return rootToWidget().inverted().map(widgetPoint);
}

QPointF CanvasHost::mapFromRoot(const QPointF& rootPoint) const {
  if (!root_) return rootPoint;
  return rootToWidget().map(rootPoint);
}

void CanvasHost::paintEvent(QPaintEvent*) {
  if (!root_) return;
  QPainter painter(this);
  painter.setTransform(rootToWidget());
  canvas::render(*root_, painter);
}

void CanvasHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followSize();
}

void CanvasHost::mousePressEvent(QMouseEvent* event) {
  // Other buttons, and a second press while one is held, go to the base class.
  if (event->button() != Qt::LeftButton || mouseDown_) return QWidget::mousePressEvent(event);
  mouseDown_ = true;
  dispatcher_.touchBegan(kMouseTouchId, mapToRoot(event->position()), 1);
  event->accept();
}

void CanvasHost::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click of a double click: a whole second tap at once, since the window system may
  // or may not follow this event with a release (the release that follows is then ignored).
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const QPointF at = mapToRoot(event->position());
  // If a press from this click is still open, it is cancelled so that the tap count 2 is delivered
  // as a fresh, complete tap.
  if (mouseDown_) dispatcher_.touchCancelled(kMouseTouchId);
  mouseDown_ = false;
  dispatcher_.touchBegan(kMouseTouchId, at, 2);
  dispatcher_.touchEnded(kMouseTouchId, at);
  event->accept();
}

void CanvasHost::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseDown_) return QWidget::mouseMoveEvent(event);
  dispatcher_.touchMoved(kMouseTouchId, mapToRoot(event->position()));
  event->accept();
}

void CanvasHost::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !mouseDown_) return QWidget::mouseReleaseEvent(event);
  mouseDown_ = false;
  dispatcher_.touchEnded(kMouseTouchId, mapToRoot(event->position()));
  event->accept();
}

void CanvasHost::wheelEvent(QWheelEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Some platforms turn Shift+wheel into a horizontal wheel.
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  const QPointF at = mapToRoot(event->position());
  bool used = false;
  if (delta != 0 && (mods & Qt::ControlModifier)) {
    // Each 120-unit notch multiplies by 1.1: a delta of 240 asks for 1.1² = 1.21.
    used = dispatcher_.syntheticPinch(at, std::pow(kWheelNotchScale, delta / 120.0));
  } else if (delta != 0 && (mods & Qt::ShiftModifier)) {
    // Radians: one notch of 120 is 5°, about 0.0873.
    used = dispatcher_.syntheticRotation(at, delta / 120.0 * kWheelNotchDegrees * M_PI / 180.0);
  }
  // Wheel input that is unmodified or not taken by a gesture goes to the base class.
  if (!used) return QWidget::wheelEvent(event);
  wheelRest_.start();
  event->accept();
}

void CanvasHost::endWheelGestures() {
  wheelRest_.stop();
  dispatcher_.endSyntheticGestures();
}

bool CanvasHost::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      auto* touch = static_cast<QTouchEvent*>(event);
      // A touchpad's points are pad positions, not places on the canvas.
      if (touch->device() && touch->device()->type() == QInputDevice::DeviceType::TouchPad) break;
      std::vector<TouchDispatcher::Point> points;
      for (const QEventPoint& p : touch->points()) {
        TouchPhase phase;
        switch (p.state()) {
          case QEventPoint::Pressed:
            phase = TouchPhase::Began;
            break;
          case QEventPoint::Updated:
            phase = TouchPhase::Moved;
            break;
          case QEventPoint::Released:
            phase = TouchPhase::Ended;
            break;
          default:
            // Points in other states, such as stationary ones, are left out of the dispatch.
            continue;
        }
        points.push_back({p.id(), phase, mapToRoot(p.position()), 1});
      }
      dispatcher_.dispatch(points, qint64(touch->timestamp()));
      event->accept();
      return true;
    }
    case QEvent::TouchCancel:
      // Every touch is cancelled, the mouse touch too, so mouseDown_ is cleared with them.
      dispatcher_.cancelAll();
      mouseDown_ = false;
      event->accept();
      return true;
    default:
      break;
  }
  return QWidget::event(event);
}

void CanvasHost::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Cancelled only while no widget grabs the mouse, since then no release is expected to arrive
  // here.
  if (mouseDown_ && !QWidget::mouseGrabber()) {
    mouseDown_ = false;
    dispatcher_.touchCancelled(kMouseTouchId);
  }
}

}  // namespace platform::canvas
