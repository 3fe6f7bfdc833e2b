#pragma once

#include <QPointF>
#include <map>
#include <memory>
#include <vector>

#include "platform/canvas/GestureRecognizer.h"
#include "platform/canvas/Touch.h"

namespace platform::canvas {

class View;
class PinchGestureRecognizer;
class RotationGestureRecognizer;

// The window of a canvas tree: hit-tests each new finger, feeds the touches to the gesture
// recognizers of the hit view and its ancestors (deepest first) and then to the hit view. Points
// are in the root view's coordinates. CanvasHost feeds it from mouse, touch and wheel input;
// tests may feed it directly.
class TouchDispatcher {
 public:
  struct Point {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    QPointF location;
    int tapCount = 1;
  };

  TouchDispatcher() = default;
  explicit TouchDispatcher(std::shared_ptr<View> root) : root_(std::move(root)) {}

  void setRoot(std::shared_ptr<View> root);
  std::shared_ptr<View> root() const { return root_.lock(); }

  // One batch of finger changes that happen at the same moment (touches not named stay still).
  void dispatch(const std::vector<Point>& points, qint64 timestamp = 0);
  // One finger.
  void touchBegan(int id, const QPointF& location, int tapCount = 1);
  void touchMoved(int id, const QPointF& location);
  void touchEnded(int id, const QPointF& location);
  void touchCancelled(int id);
  // Cancels every finger (the input went away, e.g. the window lost focus).
  void cancelAll();

  // Wheel gestures: the pinch (or rotation) recognizer nearest to the view at `location` begins
  // or continues; `factor` multiplies its scale, `radians` adds to its rotation. They end with
  // endSyntheticGestures(). False when no enabled recognizer of that kind is there.
  bool syntheticPinch(const QPointF& location, qreal factor);
  bool syntheticRotation(const QPointF& location, qreal radians);
  void endSyntheticGestures();

 private:
  struct Tracked {
    std::shared_ptr<Touch> touch;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool cancelledForView = false;
    bool delivered = false;
  };
  template <class Recognizer>
  std::shared_ptr<Recognizer> recognizerAt(const QPointF& location) const;
  void afterRecognizerUpdate(const std::shared_ptr<GestureRecognizer>& recognizer,
                             GestureRecognizer::State before,
                             const std::vector<std::shared_ptr<GestureRecognizer>>& active);
  void cancelViewTouches(const GestureRecognizer& recognizer);
  TouchEvent currentEvent() const;

  std::weak_ptr<View> root_;
  std::map<int, Tracked> touches_;
  std::shared_ptr<PinchGestureRecognizer> syntheticPinch_;
  std::shared_ptr<RotationGestureRecognizer> syntheticRotation_;
};

}  // namespace platform::canvas
