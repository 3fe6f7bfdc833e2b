#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/canvas/TouchDispatcher.h"
#include "platform/canvas/View.h"

namespace platform::canvas {

// The widget that shows a canvas tree and gives it input. By default the root view follows the
// widget's size and one point is one logical pixel of the window. A root of a fixed size is instead
// shown scaled to fit the widget, so a canvas of a fixed side in points can be shown at any size,
// sharp; input is mapped back through the same scale. A left-button drag is one finger, a double
// click a double tap, a two-finger touch pinches and rotates, Ctrl+wheel pinches and Shift+wheel
// rotates at the mouse position.
class CanvasHost : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasHost(QWidget* parent = nullptr);
  ~CanvasHost() override;

  // The root view is placed at its frame in the widget. By default it follows the widget's size
  // (frame = the widget's rectangle); when it does not, it keeps its frame and is drawn scaled to
  // fit the widget, from the widget's top-left corner.
  void setRootView(std::shared_ptr<View> root);
  std::shared_ptr<View> rootView() const { return root_; }
  void setRootFollowsSize(bool follows);

  // Widget pixels per point: 1 for a root that follows the widget's size, else the largest scale at
  // which the root's frame fits the widget. Read from the current sizes, so it is never stale.
  qreal contentScale() const;
  // A point of the root view in widget coordinates, and back.
  QPointF mapFromRoot(const QPointF& rootPoint) const;
  QPointF mapToRoot(const QPointF& widgetPoint) const;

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
  QTransform rootToWidget() const;
  void followSize();

  std::shared_ptr<View> root_;
  TouchDispatcher dispatcher_;
  bool rootFollowsSize_ = true;
  bool mouseDown_ = false;
  QTimer wheelRest_;
  static constexpr int kMouseTouchId = -1;
};

}  // namespace platform::canvas
