#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/canvas/TouchDispatcher.h"
#include "platform/canvas/View.h"

namespace platform::canvas {

// The widget that shows a canvas tree and gives it input. One point is one logical pixel of the
// window times the content scale (1 unless set), so the tree is drawn at the window's scale. A left-button
// drag is one finger, a double click a double tap, a two-finger touch pinches and rotates, Ctrl+wheel pinches
// and Shift+wheel rotates at the mouse position.
class CanvasHost : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasHost(QWidget* parent = nullptr);
  ~CanvasHost() override;

  // The root view is placed at its frame in the widget. By default it follows the widget's size
  // (frame = the widget's rectangle).
  void setRootView(std::shared_ptr<View> root);
  std::shared_ptr<View> rootView() const { return root_; }
  bool rootFollowsSize() const { return rootFollowsSize_; }
  void setRootFollowsSize(bool follows);

  // Widget pixels per point: the tree is drawn that much larger (or smaller) and input is mapped
  // back, so a canvas of a fixed side in points can be shown at any size, sharp. A root that
  // follows the widget's size then measures the widget's size divided by the scale.
  qreal contentScale() const { return contentScale_; }
  void setContentScale(qreal scale);

  TouchDispatcher& dispatcher() { return dispatcher_; }

  // Ends a wheel pinch or rotation at once (else it ends when the wheel has rested a moment).
  void endWheelGestures();

  // A wheel notch (120 units) multiplies the scale by this, or turns by this many degrees.
  static constexpr qreal kWheelNotchScale = 1.1;
  static constexpr qreal kWheelNotchDegrees = 5.0;
  static constexpr int kWheelRestMs = 300;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QPointF toRoot(const QPointF& widgetPoint) const;
  QTransform rootToWidget() const;
  void followSize();

  std::shared_ptr<View> root_;
  TouchDispatcher dispatcher_;
  bool rootFollowsSize_ = true;
  qreal contentScale_ = 1;
  bool mouseDown_ = false;
  QTimer wheelRest_;
  static constexpr int kMouseTouchId = -1;
};

}  // namespace platform::canvas
